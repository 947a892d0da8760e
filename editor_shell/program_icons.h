// The two programs' window icons (PNG images in several sizes, drawn by
// resources/icons/make_icons.py).
#pragma once
#include "platform/dialog/dialog.h"

const dlg::Icon& StowmasterIcon();
const dlg::Icon& BolttraceIcon();
