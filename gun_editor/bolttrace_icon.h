// The window icon of Bolttrace in several sizes, compiled in by the build
// from resources/icons/bolttrace_*.png (drawn by resources/icons/make_icons.py).
#pragma once
#include "platform/dialog/dialog.h"

const dlg::Icon& BolttraceIcon();
