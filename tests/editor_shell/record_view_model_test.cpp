// The list windows' view model: filter text and type choice, sort by column,
// pinned records, and its caches kept right across record changes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor_shell/record_view_model.h"

namespace {

using Row = RecordViewModel::Row;
using Sort = RecordViewModel::Sort;

struct Rec {
  const char* name;
  const char* full;
  int type;
  const char* weight;
};

const char* const kLabels[] = {"Bomb", "Missile", "Rocket Pod"};

Row MakeRow(RecordId id, const Rec& r) {
  return RecordViewModel::MakeRow(id, r.type, {r.name, kLabels[r.type], "", r.weight}, {r.name, r.full, kLabels[r.type]});
}

// Ids 1.. in file order.
void Fill(RecordViewModel& m, const std::vector<Rec>& recs) {
  m.Clear();
  for (size_t i = 0; i < recs.size(); ++i) m.Insert(static_cast<int>(i), MakeRow(static_cast<RecordId>(i + 1), recs[i]));
}

std::vector<RecordId> ShownIds(RecordViewModel& m) {
  std::vector<RecordId> ids;
  for (int r : m.ViewOrder()) ids.push_back(m.At(r).id);
  return ids;
}

const std::vector<Rec> kRecs = {
    {"Hammer B-1", "Hammer general purpose bomb", 0, "241"},
    {"Kestrel AM-3M", "Sunseeker", 1, "86"},
    {"Quiver RP-19", "Dart rocket pod", 2, "1000"},
    {"heron am-7", "Heron", 1, "152"},
    {"Ärger", "ÉCLAIR mine", 0, "86"},
};

TEST(RecordViewModelTest, FilterLooksInNameFullNameAndTypeLabelIgnoringCase) {
  struct Case {
    const char* filter;
    int type;
    std::vector<RecordId> shown;
  } cases[] = {
      {"", RecordViewModel::kAllTypes, {1, 2, 3, 4, 5}},
      {"am-", RecordViewModel::kAllTypes, {2, 4}},          // names, letter case ignored
      {"SUNSEE", RecordViewModel::kAllTypes, {2}},           // full name
      {"missile", RecordViewModel::kAllTypes, {2, 4}},      // type label
      {"pod", RecordViewModel::kAllTypes, {3}},             // full name and label of one record
      {"äRG", RecordViewModel::kAllTypes, {5}},             // beyond ASCII
      {"éclair", RecordViewModel::kAllTypes, {5}},
      {"bombsunseeker", RecordViewModel::kAllTypes, {}},   // never across two texts
      {"82\nmark", RecordViewModel::kAllTypes, {}},
      {"", 1, {2, 4}},                                      // type choice alone
      {"am-7", 1, {4}},                                    // both
      {"hammer", 1, {}},
  };
  RecordViewModel m;
  Fill(m, kRecs);
  for (const Case& c : cases) {
    m.SetFilterText(c.filter);
    m.SetTypeChoice(c.type);
    EXPECT_EQ(ShownIds(m), c.shown) << "filter \"" << c.filter << "\" type " << c.type;
    EXPECT_EQ(m.Filtered(), std::string(c.filter) != "" || c.type != RecordViewModel::kAllTypes);
  }
}

TEST(RecordViewModelTest, SortsNumbersAsNumbersNamesIgnoringCaseTiesInFileOrder) {
  RecordViewModel m;
  Fill(m, kRecs);
  m.ClickColumn(3);  // weight: 86 (2), 86 (5) keep file order; 1000 last
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{2, 5, 4, 1, 3}));
  m.ClickColumn(3);  // descending, the tie still in file order
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{3, 1, 4, 2, 5}));
  EXPECT_EQ(m.SortOrder(), Sort::Descending);
  m.ClickColumn(3);  // third click: file order again
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(m.InFileOrder());
  EXPECT_EQ(m.SortColumn(), -1);

  m.ClickColumn(0);  // names: "heron am-7" and "Kestrel AM-3M" by their folded text
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{1, 4, 2, 3, 5}));
  m.ClickColumn(1);  // another column starts ascending; ties in file order
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{1, 5, 2, 4, 3}));
  EXPECT_EQ(m.SortOrder(), Sort::Ascending);

  // Sorted and filtered together.
  m.SetSort(3, Sort::Descending);
  m.SetFilterText("am-");
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{4, 2}));
}

TEST(RecordViewModelTest, NumbersComeBeforeTextsAndNegativeAndFractionsCompareRight) {
  RecordViewModel m;
  const char* const weights[] = {"10", "9", "", "-3.5", "x", "2.25", "0"};
  for (int i = 0; i < 7; ++i) m.Insert(i, RecordViewModel::MakeRow(static_cast<RecordId>(i + 1), 0, {"", "", "", weights[i]}, {}));
  m.SetSort(3, Sort::Ascending);
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{4, 7, 6, 2, 1, 3, 5}));
}

TEST(RecordViewModelTest, PinnedRecordStaysShownUntilTheFilterChanges) {
  RecordViewModel m;
  Fill(m, kRecs);
  m.SetFilterText("am-");
  m.Insert(5, MakeRow(6, {"Copy of Hammer B-1", "", 0, "241"}));
  m.Pin(6);
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{2, 4, 6}));
  m.SetSort(0, Sort::Ascending);  // a sort keeps it, in its sorted place
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{6, 4, 2}));
  EXPECT_FALSE(m.SetFilterText("am-"));  // the same text: no change
  EXPECT_TRUE(m.IsPinned(6));
  m.SetFilterText(" am-");
  EXPECT_FALSE(m.IsPinned(6));
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{4, 2}));
  // A type choice is a filter change too.
  m.Pin(1);
  m.SetTypeChoice(1);
  EXPECT_FALSE(m.IsPinned(1));
}

TEST(RecordViewModelTest, RecordChangesShowInTheNextView) {
  RecordViewModel m;
  Fill(m, kRecs);
  m.SetFilterText("a");
  m.SetSort(3, Sort::Ascending);
  (void)m.ViewOrder();
  m.Replace(0, MakeRow(1, {"Hammer B-3", "Hammer heavy bomb", 0, "5"}));  // now lightest
  EXPECT_EQ(ShownIds(m).front(), 1u);
  m.Remove(0);
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{2, 5, 4, 3}));
  m.Move(3, 0);  // file order changes what ties keep
  m.SetSort(-1, Sort::FileOrder);
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{5, 2, 3, 4}));
  m.SetFilterText("am-");
  m.Insert(0, MakeRow(9, {"Heron AM-5", "Heron", 1, "230"}));
  EXPECT_EQ(ShownIds(m), (std::vector<RecordId>{9, 2, 4}));
}

// Typing and erasing letter by letter (the narrowing cache) gives what a
// fresh search gives, with record changes in between.
TEST(RecordViewModelTest, KeystrokesAgreeWithAFreshSearch) {
  std::mt19937 rng(17);
  const std::string letters = "abAB1 -";
  auto randomText = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += letters[rng() % letters.size()];
    return s;
  };
  RecordViewModel m;
  std::vector<Rec> recs;
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back(randomText(6));
  for (int i = 0; i < 300; ++i) recs.push_back({names[static_cast<size_t>(i)].c_str(), "", i % 3, "1"});
  Fill(m, recs);
  std::string typed;
  for (int step = 0; step < 400; ++step) {
    const unsigned what = rng() % 10;
    if (what < 5 && typed.size() < 4) typed += letters[rng() % letters.size()];
    else if (what < 8 && !typed.empty()) typed.pop_back();
    else if (what == 8) m.SetTypeChoice(static_cast<int>(rng() % 4) - 1);
    else m.Replace(static_cast<int>(rng() % 300), MakeRow(m.At(0).id, {"AB", "", 1, "1"}));
    m.SetFilterText(typed);
    RecordViewModel fresh;
    for (int r = 0; r < m.Count(); ++r) fresh.Insert(r, m.At(r));
    fresh.SetFilterText(typed);
    fresh.SetTypeChoice(m.TypeChoice());
    ASSERT_EQ(m.ViewOrder(), fresh.ViewOrder()) << "step " << step << " filter \"" << typed << "\"";
  }
}

}  // namespace
