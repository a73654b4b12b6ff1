// The main loop's turn that the Windows and browser GLUTs share
// (glut/glut_loop.cpp): the order of reshape, timers, display and idle, and
// glutTimerFunc's timers, which fall due by the time the platform tells.

#include "glut/glut_loop.h"

#include <GL/glut.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> happened;

void timer(int value) { happened.push_back("timer " + std::to_string(value)); }
void display() { happened.emplace_back("display"); }
void idle() { happened.emplace_back("idle"); }
void reshape(int width, int height) { happened.push_back("reshape " + std::to_string(width) + "x" + std::to_string(height)); }
void setsAnother(int value)
{
    happened.push_back("timer " + std::to_string(value));
    glutTimerFunc(0, timer, value + 1);
}

struct GlutLoopTurn : testing::Test {
    void SetUp() override
    {
        glutLoop = GlutLoop{};
        happened.clear();
    }

    // One turn at now milliseconds, and what it did.
    static std::vector<std::string> turnAt(double now)
    {
        happened.clear();
        glutLoop.now = now;
        glutLoopTurn();
        return happened;
    }
};

} // namespace

TEST_F(GlutLoopTurn, ReshapeThenTimersThenDisplayThenIdle)
{
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutIdleFunc(idle);
    glutTimerFunc(0, timer, 1);
    glutLoopResize(640, 480);
    EXPECT_EQ(turnAt(0), (std::vector<std::string>{"reshape 640x480", "timer 1", "display", "idle"}));
    EXPECT_EQ(turnAt(1), std::vector<std::string>{"idle"});
    EXPECT_EQ(glutLoop.displays, 1);
}

// A display held back (a frame limit reached) is no frame of a single-buffered window.
TEST_F(GlutLoopTurn, OnlyTheDisplaysDrawnCount)
{
    glutDisplayFunc(display);
    glutLoopTurn([] { return false; });
    glutPostRedisplay();
    glutLoopTurn();
    EXPECT_EQ(happened, std::vector<std::string>{"display"});
    EXPECT_EQ(glutLoop.displays, 1);
}

TEST_F(GlutLoopTurn, TimersFallDueInTheirOrderAndTiesInTheOrderSet)
{
    glutTimerFunc(30, timer, 1);
    glutTimerFunc(10, timer, 2);
    glutTimerFunc(30, timer, 3);
    glutTimerFunc(0, timer, 4);
    const struct {
        double now;
        std::vector<std::string> fired;
    } turns[] = {
        {0, {"timer 4"}}, {9.5, {}}, {10, {"timer 2"}}, {29, {}}, {31, {"timer 1", "timer 3"}}, {100, {}},
    };
    for (const auto& turn : turns) {
        EXPECT_EQ(turnAt(turn.now), turn.fired) << "at " << turn.now << " ms";
    }
}

// A callback that sets a timer again, as an animation does, gets it on a later turn.
TEST_F(GlutLoopTurn, ATimerSetByATimerWaitsForTheNextTurn)
{
    glutTimerFunc(5, setsAnother, 1);
    EXPECT_EQ(turnAt(5), std::vector<std::string>{"timer 1"});
    EXPECT_EQ(turnAt(5), std::vector<std::string>{"timer 2"});
    EXPECT_TRUE(glutLoop.timers.empty());
}
