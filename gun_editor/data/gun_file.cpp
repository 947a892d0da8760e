/*
 * Reads and writes a gun document's two files. Reading scans the text file's gap-free GunData
 * sections into a fresh list, each record read by key and then finished, and only a completed read
 * replaces the owner's list and rows. Writing walks the records once: the text gets each record's
 * keys, and the binary gets the count, then the little-endian image of what each section reads
 * back as. A GunWalk lets the list window and the batch conversion feed the same writer.
 */
#include "gun_editor/data/gun_file.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/files/option_ini_file.h"
#include "engine/files/pending_file.h"
#include "engine/kernel/num_convert.h"

namespace {

constexpr const char* kSectionFormat = kGunSectionFormat;
constexpr const char* kSectionPrefix = "GunData";

// Texts of the image: never byte-swapped. Bytes 380-383 are 16-bit words.
struct ByteRange {
  uint16_t offset;
  uint16_t length;
};
// Offsets of TypeName plus FullName, GunFireEffect plus GunFireSound, TracerTexture and
// EffectClassName; the swap passes over these bytes whole.
constexpr ByteRange kTextBytes[] = {{0, 192}, {244, 128}, {404, 64}, {492, 64}};
// Reserved380 and AddLight occupy this range.
constexpr size_t kShortsBegin = 380, kShortsEnd = 384;

// Derived fields and reserved words are not keys; FinishGunData sets them after this.
void ReadGunKeys(SectionReader& in, GunData* r) {
  in.Text("TypeName", r->TypeName);
  in.Text("FullName", r->FullName);
  r->Caliber = in.Float("Caliber");
  r->ROF = in.Float("ROF");
  r->MuzzleVel = in.Float("MuzzleVel");
  r->AmmoWt = in.Float("AmmoWt");
  r->WarheadWt = in.Float("WarheadWt");
  r->Reliability = in.Float("Reliability");
  r->Accuracy = in.Float("Accuracy");
  // Any true value is stored as 1, so the image holds only 0 or 1.
  r->AddLight = in.Bool("AddLight") ? 1 : 0;
  r->MaxLightRange = in.Float("MaxLightRange");
  in.Color("FireColor", r->FireColor);
  in.Text("GunFireEffect", r->GunFireEffect);
  in.Text("GunFireSound", r->GunFireSound);
  in.Text("EffectClassName", r->EffectClassName);
  r->EffectTime = in.Float("EffectTime");
  in.Text("TracerTexture", r->TracerTexture);
  r->TracerSize = in.Float("TracerSize");
  r->TracerDistFactor = in.Float("TracerDistFactor");
  r->TracerLength = in.Float("TracerLength");
  r->MaxVisibleDist = in.Float("MaxVisibleDist");
  r->MaxStreakVisibleDist = in.Float("MaxStreakVisibleDist");
}

void WriteGunKeys(SectionWriter& out, const GunData* r) {
  out.Text("TypeName", r->TypeName);
  out.Text("FullName", r->FullName);
  out.Float("Caliber", r->Caliber);
  out.Float("ROF", r->ROF);
  out.Float("MuzzleVel", r->MuzzleVel);
  out.Float("AmmoWt", r->AmmoWt);
  out.Float("WarheadWt", r->WarheadWt);
  out.Float("Reliability", r->Reliability);
  out.Float("Accuracy", r->Accuracy);
  out.Bool("AddLight", r->AddLight != 0);
  out.Float("MaxLightRange", r->MaxLightRange);
  // The three colour parts go out as one string, which in.Color reads back into the three floats.
  char color[160];
  numFormatFixedTriple(r->FireColor[0], r->FireColor[1], r->FireColor[2], color, sizeof color);
  out.String("FireColor", color);
  out.Text("GunFireEffect", r->GunFireEffect);
  out.Text("GunFireSound", r->GunFireSound);
  out.Text("EffectClassName", r->EffectClassName);
  out.Float("EffectTime", r->EffectTime);
  out.Text("TracerTexture", r->TracerTexture);
  out.Float("TracerSize", r->TracerSize);
  out.Float("TracerDistFactor", r->TracerDistFactor);
  out.Float("TracerLength", r->TracerLength);
  out.Float("MaxVisibleDist", r->MaxVisibleDist);
  out.Float("MaxStreakVisibleDist", r->MaxStreakVisibleDist);
}

}  // namespace

std::string GunWriteErrorText(const char* fileName) { return DocumentWriteErrorText(fileName); }

void GunImage(const GunData& record, uint8_t* image) {
  std::memcpy(image, &record, GUN_RECORD_SIZE);
  // On a little-endian host the copy already is the image; a big-endian copy is swapped in place.
  if constexpr (std::endian::native == std::endian::big) SwapGunImageBytes(image);
}

void SwapGunImageBytes(uint8_t* image) {
  // For an offset, the callback returns the length of the text that starts there, or 0 when a
  // number starts there.
  SwapImageNumbers(image, GUN_RECORD_SIZE, kShortsBegin, kShortsEnd, [](size_t offset) -> size_t {
    for (const ByteRange& r : kTextBytes) {
      if (r.offset == offset) return r.length;
    }
    return 0;
  });
}

void GunRecordAsText(GunData* record) {
  if (record == nullptr) return;
  OptionIniFile ini;
  ini.iniOpen(nullptr, 0, 1);
  SectionWriter out(ini, "R", true);
  WriteGunKeys(out, record);
  // When any key could not be set, the record is left as it was.
  if (!out.Ok()) return;
  GunData read{};
  ReadGunRecord(ini, "R", &read);
  // The whole record is replaced, derived fields included, as ReadGunRecord recomputed them.
  std::memcpy(static_cast<void*>(record), &read, sizeof read);
}

namespace {

void PutGunImage(BinaryChunks& chunks, GunData* r) {
  uint8_t image[GUN_RECORD_SIZE];
  GunImage(*r, image);
  chunks.Bytes(image, GUN_RECORD_SIZE);
  chunks.EndRecord();
}

GunWalk WalkList(GunList& list) {
  // The list is captured by reference, so the walk is valid only while the list lives.
  return [&list](const std::function<void(GunData*)>& body) { ForEachRecord(list, body); };
}

}  // namespace

int WriteGunImages(PendingFile& out, int count, const GunWalk& walk) {
  BinaryChunks chunks(out, GUN_RECORD_SIZE);
  // The count goes first as 32-bit little-endian; once a write fails, the remaining records are
  // skipped and Finish reports the failure.
  chunks.Int32LE(count);
  walk([&](GunData* r) {
    if (chunks.Ok()) PutGunImage(chunks, r);
  });
  return chunks.Finish();
}

bool WriteGunDocument(PendingFile& binary, SectionStream& text, int count, const GunWalk& walk) {
  // Each image is of the record its section reads back as, as a conversion
  // of the written text gives it.
  return WriteDocumentRecords<GunData>(
      binary, text, GUN_RECORD_SIZE, count, kSectionFormat, walk,
      [](BinaryChunks& chunks, OptionIniFile& model, const char* section) {
        // Starts zeroed for every section, so nothing carries over from the previous record.
        GunData r{};
        ReadGunRecord(model, section, &r);
        PutGunImage(chunks, &r);
      },
      WriteGunKeys);
}

int WriteGunBinary(GunList& list, PendingFile& out) { return WriteGunImages(out, list.Count(), WalkList(list)); }

void ReadGunRecord(OptionIniFile& ini, const char* section, GunData* record) {
  SectionReader in(ini, section);
  ReadGunKeys(in, record);
  // Finishing right after reading keeps the derived fields consistent with the keys.
  FinishGunData(record);
}

DocumentTextRead ScanGunSections(OptionIniFile& ini, const char* path, GunReadReport* report,
                                 const std::function<bool(const char* section)>& onRecord) {
  const DocumentTextRead read = ForEachDocumentSection(
      ini, path, kSectionFormat, DocumentKindNames{kSectionPrefix, "gun"}, report,
      [&](const char* section) {
        // A refused record is noted, and the scan goes on with the next section.
        if (!onRecord(section)) report->skipped.push_back({section, "out of memory"});
      },
      [&](const char* name, bool foreign) {
        report->skipped.push_back({name, foreign ? "not a gun record" : "after a gap"});
      });
  // notKept lists the same sections as skipped, in the same order.
  for (const GunReadReport::Skipped& s : report->skipped) report->notKept.push_back(NoteName(s.name) + " (" + s.why + ")");
  return read;
}

int ReadGunFile(GunFileOwner& owner, const char* path, GunReadReport* report) {
  GunReadReport local;
  // A local report stands in when none is given, so the code below can always write to rep.
  GunReadReport& rep = report != nullptr ? *report : local;
  // Reset, so a reused report holds only this read.
  rep = GunReadReport();

  OptionIniFile ini;
  // Records go to a fresh list, so a failed read leaves the owner's list and rows untouched.
  GunList fresh;
  const DocumentTextRead read = ScanGunSections(ini, path, &rep, [&](const char* section) {
    GunData* r = CreateGunData();
    if (r == nullptr) return false;
    ReadGunRecord(ini, section, r);
    if (fresh.Append(r)) return true;
    // When the append fails, the record is freed here and the scan notes it as out of memory.
    DestroyGunData(r);
    return false;
  });
  switch (read) {
    case DOCUMENT_READ_FAILED:
    case DOCUMENT_READ_REFUSED: return 0;
    // An empty file still succeeds, leaving the owner with no records.
    case DOCUMENT_READ_EMPTY: owner.ClearGunList(); return 1;
    case DOCUMENT_READ_DONE: break;
  }
  ini.iniClose();

  // The owner is cleared, then given the fresh records row by row; the count returned goes into
  // the report.
  rep.records = HandOverRecords(
      fresh, [&] { owner.ClearGunList(); }, [&]() -> GunList& { return owner.Guns(); },
      [&](int row, GunData* r) { owner.AddGunRow(row, r); });
  return 1;
}

int WriteGunBinaryFile(GunList& list, const char* binaryPath, GunFileMessages* messages, const char* inputPath) {
  return WriteDocumentBinaryFile(binaryPath, [&](PendingFile& out) { return WriteGunBinary(list, out); }, messages,
                                 inputPath);
}

int WriteGunFile(GunList& list, const char* path, GunFileMessages* messages, const char* inputPath) {
  return WriteDocumentFiles(
      path,
      [&](PendingFile& binary, SectionStream& text) {
        // The count is taken before the walk, matching the number of records the walk yields.
        return WriteGunDocument(binary, text, list.Count(), WalkList(list));
      },
      messages, inputPath);
}
