// Arbitrary bytes as a spreadsheet table imported into a small weapon
// document. Whatever the table holds: no crash and no read outside a record;
// the table's cells written back read back the same; and when the import is
// taken, exporting the result and importing that again changes nothing.
//
// Input: one control byte (bit 1 empty cells clear, bit 2 delete missing
// records), then the table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/record_csv_import.h"
#include "engine/kernel/memory_manager.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Add(WeaponList& list, int32_t type, const char* name) {
  WeaponData* r = CreateWeaponData(type);
  std::strcpy(r->TypeName, name);
  if (type == WDT_ROCKET_POD) r->RocketPod.NumRockets = 2;
  if (type == WDT_WEAPONS_RACK) r->Rack.NumWeapons = 3;
  FinishWeaponData(r);
  list.Append(r);
}

std::vector<const WeaponData*> Pointers(WeaponList& list) {
  std::vector<const WeaponData*> records;
  ForEachRecord(list, [&](WeaponData* r) { records.push_back(r); });
  return records;
}

// The cells written back as a table read back the same.
void CheckRewrite(const CsvTable& table) {
  std::string out;
  for (const auto& row : table.rows) {
    std::vector<std::string> cells;
    for (const CsvCell& cell : row) cells.push_back(cell.text);
    AppendCsvRow(out, cells);
  }
  CsvTable again;
  int line = 0, column = 0;
  std::string why;
  Check(ReadCsv(out, &again, &line, &column, &why));
  Check(again.rows.size() == table.rows.size());
  for (size_t r = 0; r < table.rows.size(); ++r) {
    Check(again.rows[r].size() == table.rows[r].size());
    for (size_t c = 0; c < table.rows[r].size(); ++c) Check(again.rows[r][c].text == table.rows[r][c].text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  memInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CsvImportOptions options;
  options.emptyClears = (data[0] & 1) != 0;
  options.deleteMissing = (data[0] & 2) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CsvTable table;
  int line = 0, column = 0;
  std::string why;
  if (!ReadCsv(text, &table, &line, &column, &why)) {
    Check(line >= 1 && column >= 1 && !why.empty());
    return 0;
  }
  CheckRewrite(table);

  WeaponList list;
  Add(list, WDT_BOMB, "Hammer B-1");
  Add(list, WDT_MISSILE, "Kestrel AM-3");
  Add(list, WDT_ROCKET_POD, "Pod R-7");
  Add(list, WDT_WEAPONS_RACK, "Rack T-2");
  const CsvImportPlan plan = CsvImportPlanner<WeaponKind>::Plan(Pointers(list), table, options);
  if (!plan.errors.empty()) {
    Check(plan.Changes() == 0);
    return 0;
  }
  Check(ApplyCsvImportPlan<WeaponKind>(list, plan));
  const std::string csv = ExportRecordsCsv(WeaponKind::Keys(), -1, [&](const std::function<void(const void*, int)>& body) {
    ForEachRecord(list, [&](WeaponData* r) { body(r, r->WeaponDataType); });
  });
  CsvTable exported;
  Check(ReadCsv(csv, &exported, &line, &column, &why));
  const CsvImportPlan again = CsvImportPlanner<WeaponKind>::Plan(Pointers(list), exported, CsvImportOptions{});
  Check(again.errors.empty() && again.Changes() == 0);
  return 0;
}
