// The product reaching for a test instrument.
#pragma once
#include "platform/testing/qt/qt_test_hooks.h"
