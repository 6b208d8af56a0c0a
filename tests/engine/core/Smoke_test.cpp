#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Frame) { engine::Engine e; e.Frame(); }
