// Runs a measurement inside the Stowmaster list window, driven by the
// headless backend, with a generated weapon document of `records` records
// open; the window is closed afterwards without saving.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "editor_shell/app_engine.h"
#include "platform/testing/dialog/test_host.h"
#include "temporary_document.h"
#include "weapon_editor/stowmaster_editor.h"

// `measure(driver, window)` runs once the document is open; it leaves the
// focus where Esc closes the window.
template <class Measure>
void WithOpenWeaponWindow(benchmark::State& state, int records, Measure measure) {
  const std::string path = TemporaryWeaponDocument(records);
  appStartEngine();
  {
    dlg::TestHost host;
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](dlg::DialogDriver& d) {
      d.Click(CListWindowDlg::IDC_FILE_OPEN);
      if (window.Records().Count() != records) {
        state.SkipWithError("the document was not read");
        return;
      }
      measure(d, window);
      if (window.IsModified()) host.ExpectBox("Save changes to weapons.ini?", dlg::IDNO);
      d.Press(dlg::Key::Escape);
    });
    host.PickFile(path);
    window.DoModal();
    if (!host.Finished()) state.SkipWithError("the window story did not finish");
  }
  appStopEngine();
}
