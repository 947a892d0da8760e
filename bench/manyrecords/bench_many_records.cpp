// Many records at once in a 100,000-record weapon document: the Stowmaster
// list window, run by the headless backend, opens a generated document.
//   BM_SelectAllSetField: Ctrl+A in the list, then Set Field (Ctrl+Shift+E)
//     setting "Mass (kg)" to 100 through the dialog: the fields offered for
//     the selection, the value checked for every record, every record set as
//     one undo step, the rows shown again.
//   BM_UndoSetField: one Undo of that step (every record's bytes back).
//   BM_AddColumn: one more column ("Diameter (m)") shown: every row's cells
//     made again and the list filled (the headless list: no pixels drawn).
// The undo after each set, the redo after each undo and the column taken
// away again are outside the timing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor_shell/set_field_dlg.h"
#include "weapon_window_run.h"

namespace {

constexpr int kRecords = 100000;

void SetMass(dlg::TestHost& host, dlg::DialogDriver& d) {
  host.OnDialog("Set Field", [](dlg::DialogDriver& s) {
    s.Choose(CSetFieldDlg::IDC_SF_FIELD, "Mass (kg)").Type(CSetFieldDlg::IDC_SF_VALUE, "100");
    s.Click(CSetFieldDlg::IDC_SF_OK);
  });
  d.Keys("Ctrl+Shift+E");
}

template <class Measure>
void WithHost(benchmark::State& state, Measure measure) {
  WithOpenWeaponWindow(state, kRecords, [&](dlg::DialogDriver& d, CStowmasterDlg& window) {
    d.Focus(CListWindowDlg::IDC_LIST);
    measure(d, window);
    d.Focus(CListWindowDlg::IDC_LIST);
  });
}

dlg::TestHost& CurrentTestHost() { return static_cast<dlg::TestHost&>(dlg::CurrentHost()); }

void BM_SelectAllSetField(benchmark::State& state) {
  WithHost(state, [&](dlg::DialogDriver& d, CStowmasterDlg& window) {
    for (auto _ : state) {
      d.Keys("Ctrl+A");
      SetMass(CurrentTestHost(), d);
      state.PauseTiming();
      if (window.Document().UndoName() != "Set Mass (kg) on 100,000 weapons") state.SkipWithError("not set");
      window.SendCommand(CListWindowDlg::IDC_UNDO);
      d.ClickRow(CListWindowDlg::IDC_LIST, 0);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_SelectAllSetField)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoSetField(benchmark::State& state) {
  WithHost(state, [&](dlg::DialogDriver& d, CStowmasterDlg& window) {
    d.Keys("Ctrl+A");
    SetMass(CurrentTestHost(), d);
    for (auto _ : state) {
      window.SendCommand(CListWindowDlg::IDC_UNDO);
      state.PauseTiming();
      window.SendCommand(CListWindowDlg::IDC_REDO);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_UndoSetField)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddColumn(benchmark::State& state) {
  WithHost(state, [&](dlg::DialogDriver&, CStowmasterDlg& window) {
    const std::vector<std::string> four = window.ShownColumns();
    std::vector<std::string> five = four;
    five.push_back("Diameter");
    for (auto _ : state) {
      window.SetShownColumns(five);
      state.PauseTiming();
      window.SetShownColumns(four);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_AddColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
