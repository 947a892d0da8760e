// Reaches up from the engine to the shell.
#pragma once
#include "editor_shell/app_engine.h"
