// Find, filter and sort in a 100,000-record weapon document: the Stowmaster
// list window, run by the headless backend, opens a generated document; each
// iteration times one keystroke in the filter box (the view model's new view
// and the list given it) or one click on a column header (a sort).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "weapon_window_run.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kFilter = CListWindowDlg::IDC_FILTER;
constexpr int kList = CListWindowDlg::IDC_LIST;

// Runs `measure` inside the open window, then empties the filter box.
void WithOpenDocument(benchmark::State& state, const std::function<void(dlg::DialogDriver&)>& measure) {
  WithOpenWeaponWindow(state, kRecords, [&](dlg::DialogDriver& d, CStowmasterDlg&) {
    measure(d);
    d.Type(kFilter, "").Focus(kList);
  });
}

// The first letter on an empty box: every row searched.
void BM_FilterFirstKeystroke(benchmark::State& state) {
  WithOpenDocument(state, [&](dlg::DialogDriver& d) {
    for (auto _ : state) {
      d.TypeMore(kFilter, "1");
      state.PauseTiming();
      d.Erase(kFilter, 1);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_FilterFirstKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// Backspace back to one letter: every row searched again, most shown.
void BM_FilterBackspace(benchmark::State& state) {
  WithOpenDocument(state, [&](dlg::DialogDriver& d) {
    d.Type(kFilter, "1");
    for (auto _ : state) {
      state.PauseTiming();
      d.TypeMore(kFilter, "2");
      state.ResumeTiming();
      d.Erase(kFilter, 1);
    }
  });
}
BENCHMARK(BM_FilterBackspace)->Unit(benchmark::kMillisecond)->UseRealTime();

// A further letter: only the rows the last text let through are searched.
void BM_FilterNarrowingKeystroke(benchmark::State& state) {
  WithOpenDocument(state, [&](dlg::DialogDriver& d) {
    d.Type(kFilter, "1");
    for (auto _ : state) {
      d.TypeMore(kFilter, "2");
      state.PauseTiming();
      d.Erase(kFilter, 1);
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_FilterNarrowingKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a header that sorts every row: by weight (numbers) or by name.
void BM_Sort(benchmark::State& state) {
  const int column = static_cast<int>(state.range(0));
  WithOpenDocument(state, [&](dlg::DialogDriver& d) {
    for (auto _ : state) {
      d.ClickHeader(kList, column);  // ascending
      state.PauseTiming();
      d.ClickHeader(kList, column).ClickHeader(kList, column);  // descending, file order
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_Sort)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
