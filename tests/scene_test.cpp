#include "tests/scene_test.h"

#include "scene/frame.h"

void SceneTest::drawFramesUnrecorded(int count)
{
    const bool wasRecording = gl.recording;
    gl.recording = false;
    for (int i = 0; i < count; ++i) {
        drawFrame();
    }
    gl.recording = wasRecording;
}
