#pragma once
#include "engine/tween/Tween.h"
