// A document reaching for the dialog framework: documents need no window.
#pragma once
#include "platform/dialog/dialog.h"
