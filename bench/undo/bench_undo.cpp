// Undo and redo of a Delete in a 100,000-record weapon document: the
// Stowmaster list window, run by the headless backend, opens a generated
// document, deletes the record in the middle, then each iteration times one
// Undo (the record made again from its snapshot, put back in its place, its
// row shown and selected) or one Redo (the record removed again).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "weapon_window_run.h"

namespace {

constexpr int kRecords = 100000;

// Runs `measure` inside the open window with the middle record deleted.
template <class Measure>
void WithDeletedRecord(benchmark::State& state, Measure measure) {
  WithOpenWeaponWindow(state, kRecords, [&](dlg::DialogDriver& d, CStowmasterDlg& window) {
    d.ClickRow(CListWindowDlg::IDC_LIST, kRecords / 2).Click(CListWindowDlg::IDC_DELETE_RECORD);
    measure(window);
  });
}

void BM_UndoDelete(benchmark::State& state) {
  WithDeletedRecord(state, [&](CStowmasterDlg& window) {
    for (auto _ : state) {
      window.SendCommand(CListWindowDlg::IDC_UNDO);
      state.PauseTiming();
      window.SendCommand(CListWindowDlg::IDC_REDO);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_UndoDelete)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedoDelete(benchmark::State& state) {
  WithDeletedRecord(state, [&](CStowmasterDlg& window) {
    window.SendCommand(CListWindowDlg::IDC_UNDO);
    for (auto _ : state) {
      window.SendCommand(CListWindowDlg::IDC_REDO);
      state.PauseTiming();
      window.SendCommand(CListWindowDlg::IDC_UNDO);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_RedoDelete)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
