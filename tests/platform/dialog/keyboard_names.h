// What a window offers the keyboard user, checked over its controls: every
// push button has its Alt mnemonic and every field a name that its messages
// give.
#pragma once
#include <gtest/gtest.h>

#include "platform/dialog/dialog.h"

inline void ExpectKeyboardNames(const dlg::Dialog& d) {
  SCOPED_TRACE(d.GetTemplate().caption);
  int buttons = 0;
  for (const auto& c : d.Controls()) {
    const dlg::ControlTemplate& t = c->Tpl();
    if (t.kind == dlg::Kind::PushButton) {
      ++buttons;
      EXPECT_GE(t.mnemonic, 0) << t.label;
    }
    if (t.kind == dlg::Kind::Edit) {
      EXPECT_FALSE(t.FieldName().empty()) << t.id;
    }
  }
  EXPECT_GE(buttons, 2);
}
