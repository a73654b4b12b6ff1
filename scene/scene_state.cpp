/*
 * Defines the single scene record, which starts from its members' defaults.
 */
#include "scene/scene_state.h"

SceneState scene;
