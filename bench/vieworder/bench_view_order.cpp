// A 100,000-row list view in a real (offscreen) Qt window: a new view order
// applied and the list painted at once, as a keystroke in a filter box or a
// click on a column header does. Each iteration alternates between two
// orders so that every one is a change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/qt/qt_app.h"
#include "platform/testing/qt/qt_test_hooks.h"

namespace {

constexpr int kRows = 100000;

class BigList : public dlg::Dialog {
 public:
  enum { IDC_LIST = 1000 };
  BigList() : dlg::Dialog(MakeTemplate()) {}
  static dlg::Template MakeTemplate() {
    dlg::Template t("Big List", 320, 240);
    t.MainWindow();
    t.Add(dlg::ListView(IDC_LIST).At(0, 0).Width(300).Height(200));
    return t;
  }

 protected:
  bool OnInitDialog() override {
    auto& l = List(IDC_LIST);
    l.InsertColumn(0, "Name", dlg::Align::Left, 120);
    l.InsertColumn(1, "Weight (kg)", dlg::Align::Right, 90);
    l.SetRedraw(false);
    for (int i = 0; i < kRows; ++i) l.SetItemText(l.InsertItem(i, "Weapon " + std::to_string(i)), 1, std::to_string(i % 977));
    l.SetRedraw(true);
    l.SelectRow(kRows / 2);
    return true;
  }
};

BigList* g_list = nullptr;

void Paint() {
  for (QTreeView* t : QApplication::activeModalWidget()->findChildren<QTreeView*>()) t->viewport()->repaint();
}

void ApplyAndPaint(benchmark::State& state, const std::vector<int>& a, const std::vector<int>& b) {
  dlg::ListCtrl& l = g_list->List(BigList::IDC_LIST);
  bool flip = false;
  for (auto _ : state) {
    l.SetViewOrder(flip ? a : b);
    Paint();
    flip = !flip;
  }
  l.ClearViewOrder();
}

// A filter that keeps every tenth row, against one that keeps every seventh.
void BM_FilterSubset(benchmark::State& state) {
  std::vector<int> a, b;
  for (int i = 0; i < kRows; i += 10) a.push_back(i);
  for (int i = 0; i < kRows; i += 7) b.push_back(i);
  ApplyAndPaint(state, a, b);
}

// A sort of every row (descending file order), against a shuffled order.
void BM_SortPermutation(benchmark::State& state) {
  std::vector<int> a(kRows), b(kRows);
  std::iota(a.rbegin(), a.rend(), 0);
  for (int i = 0; i < kRows; ++i) b[i] = static_cast<int>((static_cast<long long>(i) * 7919) % kRows);
  ApplyAndPaint(state, a, b);
}

BENCHMARK(BM_FilterSubset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPermutation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dlg::qt::Application app(argc, argv);
  BigList list;
  dlg::qt::OnNextShown([&](dlg::Dialog& d) {
    g_list = &list;
    benchmark::RunSpecifiedBenchmarks();
    d.EndDialog(dlg::IDCANCEL);
  });
  list.DoModal();
  benchmark::Shutdown();
  return 0;
}
