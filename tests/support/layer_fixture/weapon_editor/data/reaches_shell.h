// Records and files reaching into the shell.
#pragma once
#include "editor_shell/batch_convert.h"
