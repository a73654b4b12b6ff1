"""What the window shows in each camera mode, for the checks of every
platform (the real window natively and under Wine, the page in a browser):
they sample the centre pixel over some frames, or look at whole pictures,
and expect the same.
"""

from colours import BLACK, COPPER, GOLD, GREY_METAL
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


def placed(image, hue):
    """(mean y, top, bottom) of a material's pixels in a picture, or None
    where none show."""
    count = sum_y = 0
    top, bottom = image.height, -1
    width, data = image.width, image.data
    for i in range(0, len(data), 3):
        if hue.matches((data[i], data[i + 1], data[i + 2])):
            y = (i // 3) // width
            sum_y, count = sum_y + y, count + 1
            top, bottom = min(top, y), max(bottom, y)
    return (sum_y / count, top, bottom) if count else None


def eye_level_view(image):
    """What an eye in the bodies' plane (y = 0) looking at the centre shows,
    whichever way round it stands: the teapot, in that plane, across the
    picture's middle line (what shows of it, should the cube hide some); the
    cube's path at y = 5 above that line and the sphere's at y = -5 below,
    where they show. Frozen, the cube and the sphere stand at the centre,
    which also holds. Says what is wrong, or None; the cube may hide the
    teapot wholly."""
    middle = image.height / 2
    teapot = placed(image, GOLD)
    if teapot is not None:
        _, top, bottom = teapot
        slack = max(3, (bottom - top) / 4)
        if not top - slack <= middle <= bottom + slack:
            return f"the teapot at lines {top} to {bottom}, not across the middle line {middle:.0f}"
    for hue, above in ((GREY_METAL, True), (COPPER, False)):
        body = placed(image, hue)
        if body is not None:
            _, top, bottom = body
            if (above and top > middle + 2) or (not above and bottom < middle - 2):
                return f"the {hue} at lines {top} to {bottom}, {'below' if above else 'above'} the middle line"
    return None


class CentreExpectations:
    """For a unittest.TestCase with choose(entry), centre_samples() and
    pictures(count), pictures of the whole window some frames apart."""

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

    # What each camera mode shows, by the mode's name in the menu's table:
    # a judge of several pictures of the window (the whole window, top left
    # at 0, 0) and of the centre samples, saying what is wrong or None. An
    # entry of a mode missing here fails as unjudged: a new mode gets its
    # judge with its code.
    def _eye_level(self, pictures):
        for image in pictures:
            wrong = eye_level_view(image)
            if wrong:
                return wrong
        if not any(placed(image, GOLD) for image in pictures):
            return f"the teapot showed in none of {len(pictures)} pictures"
        return None

    def _bodies_moving_at_eye_level(self, pictures, samples):
        # The fixed eye at (0, 0, 20), or one circling the centre: either way
        # the bodies move, away from the centre.
        wrong = self._eye_level(pictures)
        if wrong is None:
            self.assertBodiesMoveAwayFromTheCentre(samples)
        return wrong

    def _orbit_still(self, pictures, samples):
        wrong = self._eye_level(pictures)
        if wrong is None:
            self.assertCubeHoldsTheCentre(samples)
        return wrong

    def _follow_teapot(self, pictures, samples):
        wrong = self._eye_level(pictures)
        if wrong is None:
            self.assertTeapotAhead(samples)
        return wrong

    VIEWS = {"BodiesOnly": _bodies_moving_at_eye_level, "OrbitStill": _orbit_still,
             "OrbitMoving": _bodies_moving_at_eye_level, "FollowTeapot": _follow_teapot}

    def checkEachCameraEntryShowsItsView(self):
        """Every camera entry of the menu's table, chosen, shows what its
        mode means; one whose mode has no judge fails, named."""
        unjudged = [entry for entry in CAMERA_ENTRIES if entry.mode not in self.VIEWS]
        for entry in CAMERA_ENTRIES:
            if entry in unjudged:
                continue
            with self.subTest(entry=entry.value, mode=entry.mode):
                self.choose(entry.value)
                pictures = self.pictures(3)
                wrong = self.VIEWS[entry.mode](self, pictures, self.centre_samples(20))
                self.assertIsNone(wrong, f"entry {entry.value} \"{entry.label}\" ({entry.mode}): {wrong}")
        self.assertEqual([], [f"{entry.value} \"{entry.label}\" ({entry.mode})" for entry in unjudged],
                         "camera entries whose picture nothing judges: give their modes a judge in "
                         "CentreExpectations.VIEWS (tests/e2e/centre.py)")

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

