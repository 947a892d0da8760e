// Every way a document's files are written, run over one input: the list
// window's Save and Save As (through the headless host, the document opened
// with a warning) and both forms of the batch conversion. The tests of each
// editor compare what they wrote: one .dat file for one input, and the text
// file the writer's rules give. Also the line edits that make an expected
// text from a text in the writer's form.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "document/batch_convert.h"
#include "document/record_batch_kind.h"
#include "editor_shell/app_engine.h"
#include "tests/editor_shell/list_window_support.h"

namespace savepaths {

// The files each path wrote for one input.
struct Written {
  std::string savedText, savedBinary;      // the window's Save over the file opened
  std::string savedAsText, savedAsBinary;  // then its Save As under another name
  std::string convertedBinary;             // --convert IN
  std::string bothText, bothBinary;        // --convert IN OUT
};

// Writes `text` as `name`.ini in `dir` and runs every path over it; the
// window's Open shows a warning box (the input holds a section not kept).
// The engine is up before and after (the conversions take it down and up).
template <class Window, class Kind>
Written WriteEveryWay(const std::string& dir, const std::string& name, const std::string& program,
                      const std::string& text) {
  using shelltest::ReadBytes;
  const std::string in = dir + "/" + name + ".ini", opened = dir + "/" + name + "-window.ini";
  const std::string savedAs = dir + "/" + name + "-saved-as.ini", both = dir + "/" + name + "-both.ini";
  shelltest::WriteBytes(in, text);
  shelltest::WriteBytes(opened, text);
  {
    dlg::GTestHost host;
    Window window;
    host.OnDialog(program, [&](dlg::DialogDriver& d) {
      d.Click(shelltest::kOpen);
      d.Click(shelltest::kSave);
      d.Click(shelltest::kSaveAs);
      d.Press(dlg::Key::Escape);
    });
    host.PickFile(opened);
    host.OnMessageBox([](dlg::MessageBoxDriver& box) {
      EXPECT_EQ(box.caption, "Warning");
      box.Answer(dlg::IDOK);
    });
    host.PickFile(savedAs);
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
  appStopEngine();
  RecordBatchKind<Kind> batch(program.c_str());
  EXPECT_EQ(batchConvert(batch, appBatchShell(), in.c_str(), nullptr), 0);
  EXPECT_EQ(batchConvert(batch, appBatchShell(), in.c_str(), both.c_str()), 0);
  EXPECT_TRUE(appStartEngine());

  auto dat = [](const std::string& ini) { return ReadBytes(ini.substr(0, ini.size() - 3) + "dat"); };
  Written w;
  w.savedText = ReadBytes(opened);
  w.savedBinary = dat(opened);
  w.savedAsText = ReadBytes(savedAs);
  w.savedAsBinary = dat(savedAs);
  w.convertedBinary = dat(in);
  w.bothText = ReadBytes(both);
  w.bothBinary = dat(both);
  return w;
}

// One path's files against the others': one .dat file, one text file.
inline void ExpectOneResult(const Written& w, const std::string& expectedText) {
  EXPECT_GT(w.convertedBinary.size(), 4u);
  EXPECT_EQ(w.savedBinary, w.convertedBinary) << "the window's Save";
  EXPECT_EQ(w.savedAsBinary, w.convertedBinary) << "the window's Save As";
  EXPECT_EQ(w.bothBinary, w.convertedBinary) << "--convert IN OUT";
  EXPECT_EQ(w.savedText, expectedText) << "the window's Save";
  EXPECT_EQ(w.savedAsText, expectedText) << "the window's Save As";
  EXPECT_EQ(w.bothText, expectedText) << "--convert IN OUT";
}

// ---- binary files ---------------------------------------------------------------------

// The number at `offset` of a binary file's bytes (0 when the file is shorter).
template <typename T>
T NumberAt(const std::string& bytes, size_t offset) {
  T value{};
  if (bytes.size() >= offset + sizeof value) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

inline uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// ---- texts in the writer's form, edited line by line ------------------------------

using Lines = std::vector<std::string>;

// The line of `key` ("Mass=...") takes the new one ("Mass=0.123457"); a line
// whose key is missing is added at the end.
inline Lines Set(Lines lines, const Lines& changes) {
  for (const std::string& c : changes) {
    const std::string key = c.substr(0, c.find('=') + 1);
    bool found = false;
    for (std::string& l : lines) {
      if (l.rfind(key, 0) == 0) {
        l = c;
        found = true;
      }
    }
    if (!found) lines.push_back(c);
  }
  return lines;
}

// Without the lines that begin with any of `prefixes`.
inline Lines Drop(Lines lines, const Lines& prefixes) {
  Lines kept;
  for (const std::string& l : lines) {
    bool drop = false;
    for (const std::string& p : prefixes) drop = drop || l.rfind(p, 0) == 0;
    if (!drop) kept.push_back(l);
  }
  return kept;
}

// A section with CR LF line ends and the blank line after it.
inline std::string SectionText(const std::string& header, const Lines& keys) {
  std::string text = header + "\r\n";
  for (const std::string& k : keys) text += k + "\r\n";
  return text + "\r\n";
}

}  // namespace savepaths
