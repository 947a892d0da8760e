// Only reaches down: never reported.
#pragma once
#include <cstdio>
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"
#include "option_ini_impl.h"
