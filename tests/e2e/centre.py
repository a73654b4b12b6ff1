"""What the window's centre shows in each camera mode, for the checks of
every platform (the real window natively and under Wine, the page in a
browser): they sample the centre pixel over some frames and expect the same.
"""

from colours import BLACK, GOLD, GREY_METAL
from menu import CAMERA_ENTRIES, exit_value, value_of

# The entries these expectations know by name, and the program's "Exit".
BODIES_ONLY = value_of("BodiesOnly")
ORBIT_STILL = value_of("OrbitStill")
ORBIT_MOVING = value_of("OrbitMoving")
FOLLOW_TEAPOT = value_of("FollowTeapot")
EXIT = exit_value()
# The entries that set the bodies going.
MOVING_ENTRIES = [entry.value for entry in CAMERA_ENTRIES if entry.animating == 1]

# The frozen orbit starts with the eye on +x, right behind the teapot: the
# centre shows gold until the eye, one degree a frame, has passed the body's
# edge at about 8 degrees. A few samples meant to find the cube start later.
EYE_PAST_THE_TEAPOT = 15  # frames after the choice


class CentreExpectations:
    """For a unittest.TestCase with choose(entry) and centre_samples()."""

    def assertCubeHoldsTheCentre(self, samples):
        """Frozen, the cube stands at the origin, where the orbiting eye looks:
        the centre never shows the background, and mostly the cube. Whatever
        else it shows is a body passing between the eye and the cube (the
        teapot at (7, 0, 0), or any other), which moving bodies would not
        explain: they take the cube off the centre."""
        grey = sum(GREY_METAL.matches(p) for p in samples)
        background = [i for i, p in enumerate(samples) if BLACK.matches(p)]
        self.assertEqual(background, [], f"the centre showed the background in these of {len(samples)} samples: "
                                         "the cube left it")
        self.assertGreaterEqual(grey, len(samples) * 0.6, f"grey in only {grey} of {len(samples)} frames: "
                                                          f"{sorted(set(samples))[:8]}")

    def assertBodiesMoveAwayFromTheCentre(self, samples):
        black = sum(BLACK.matches(p) for p in samples)
        self.assertGreaterEqual(black, len(samples) * 0.5,
                                f"the centre was background in only {black} of {len(samples)} frames")

    def assertTeapotAhead(self, samples):
        """Following the teapot, the eye looks at the centre across it, one degree behind."""
        misses = [p for p in samples if not GOLD.matches(p)]
        self.assertEqual(misses, [], "the teapot left the middle of the picture")

    def checkEachMovingEntryResumesTheBodies(self):
        """From frozen bodies, each moving entry sets them going again."""
        for entry in MOVING_ENTRIES:
            with self.subTest(entry=entry):
                self.choose(ORBIT_STILL)
                self.assertCubeHoldsTheCentre(self.centre_samples())
                self.choose(entry)
                samples = self.centre_samples()
                if entry == FOLLOW_TEAPOT:
                    self.assertTeapotAhead(samples)
                else:
                    self.assertBodiesMoveAwayFromTheCentre(samples)

