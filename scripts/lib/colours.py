"""The colours of the picture, as a user tells them apart: the black
background and the three materials. Lit faces of the cube can saturate to
white and the teapot's highlight to pale yellow, so a material names a hue,
not a value.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Colour:
    name: str
    rgb: tuple
    tolerance: int  # per channel

    def matches(self, rgb):
        return all(abs(a - b) <= self.tolerance for a, b in zip(rgb, self.rgb))

    def __str__(self):
        return f"{self.name} {self.rgb} +-{self.tolerance}"


@dataclass(frozen=True)
class Hue:
    name: str
    test: object

    def matches(self, rgb):
        return self.test(*rgb)

    def __str__(self):
        return self.name


BLACK = Colour("black background", (0, 0, 0), 3)
# Gold: green about 0.8 of red, blue well below (ambient 0.247/0.200/0.075, diffuse 0.752/0.606/0.226).
GOLD = Hue("gold", lambda r, g, b: r >= 30 and 0.62 * r <= g <= 0.97 * r and b <= 0.75 * g)
# Grey metal: the three channels equal.
GREY_METAL = Hue("grey metal", lambda r, g, b: r >= 30 and max(r, g, b) - min(r, g, b) <= 10)
# Copper: green under 0.6 of red, blue lower still (0.230/0.088/0.028, 0.551/0.212/0.066).
COPPER = Hue("copper", lambda r, g, b: r >= 30 and g <= 0.6 * r and b <= 0.6 * g + 6)
