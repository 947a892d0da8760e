/*
 * Builds record-editing dialogs in two halves. FieldTemplate lays out the controls and records,
 * for each one, which part of a record key it shows. FieldDialog then edits a byte copy of one
 * record through those bindings. LoadRecord fills source_, data exchange shows it from shown_, and
 * OK validates the controls, stores them into a copy of source_ and keeps that copy. Whenever a
 * control that some rule tests changes, the rules re-enable controls from a scratch record built
 * from what the controls show. A key or part the template cannot bind stops the program while the
 * template is built.
 */
#include "editor_shell/field_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor_shell/field_text.h"
#include "platform/dialog/dialog_text.h"

// ---- The template ----

FieldTemplate::FieldTemplate(std::string caption, int widthDu, int heightDu, RecordKeys keys, int type)
    : dlg::Template(std::move(caption), widthDu, heightDu), keys_(keys), type_(type) {}

// A name that is unknown for this record type aborts with a message, so a template's key names are
// checked as soon as it is built.
const RecordKey& FieldTemplate::Key(const char* name) const {
  const RecordKey* key = FindRecordKey(keys_, name, type_);
  if (key == nullptr) {
    std::fprintf(stderr, "dialog '%s': no key %s for records of type %d\n", caption.c_str(), name, type_);
    std::abort();
  }
  return *key;
}

dlg::ControlTemplate& FieldTemplate::Bind(int id, const FieldPart& part, std::string label) {
  dlg::ControlTemplate control;
  // The kind of value picks the control. Text gets an edit limited to the part's length, reals and
  // whole numbers a plain edit, a check a check box and a list a drop-down. A part that no single
  // control can show aborts.
  switch (ValueOf(part)) {
    case FieldValue::kText: control = dlg::Edit(id, std::move(label)).Limit(PartTextLimit(part)); break;
    case FieldValue::kReal:
    case FieldValue::kWhole: control = dlg::Edit(id, std::move(label)); break;
    case FieldValue::kCheck: control = dlg::CheckBox(id, std::move(label)); break;
    case FieldValue::kList: control = dlg::DropDown(id, std::move(label)); break;
    case FieldValue::kNone:
      std::fprintf(stderr, "dialog '%s': no control shows the whole of %s\n", caption.c_str(), part.key->name);
      std::abort();
  }
  bindings_.push_back(FieldBinding{id, part});
  Add(std::move(control));
  // Hands the new control back so the caller can go on setting its placement.
  return controls.back();
}

dlg::ControlTemplate& FieldTemplate::Field(int id, const char* key) {
  const RecordKey& k = Key(key);
  // Without a label given, the key's own label is used, or an empty one when the key has none.
  return Bind(id, WholeField(k), k.label != nullptr ? k.label : "");
}

dlg::ControlTemplate& FieldTemplate::Field(int id, const char* key, std::string label) {
  return Bind(id, WholeField(Key(key)), std::move(label));
}

dlg::ControlTemplate& FieldTemplate::Component(int id, const char* key, int component, int element,
                                               std::string label) {
  return Bind(id, FieldComponent(Key(key), component, element), std::move(label));
}

dlg::ControlTemplate& FieldTemplate::Choice(int id, const char* key, int choice, KeyCondition when) {
  FieldPart part = FieldChoice(Key(key), choice);
  // The condition is set on the part, so the binding carries it into the dialog's rules.
  part.when = when;
  return Bind(id, part, PartName(part));
}

dlg::ControlTemplate& FieldTemplate::ChoiceRun(int id, const char* key, int first, int count, const char* label,
                                               KeyCondition when) {
  FieldPart part = FieldChoiceRun(Key(key), first, count, label);
  part.when = when;
  return Bind(id, part, label);
}

// ---- The dialog ----

FieldDialog::FieldDialog(const FieldTemplate& tpl, size_t recordSize, dlg::PlacementMemory& placement, int okId)
    : dlg::Dialog(tpl),
      bindings_(tpl.Bindings()),
      type_(tpl.RecordType()),
      placement_(placement),
      source_(recordSize, 0),
      shown_(recordSize, 0) {
  MapCommand(okId, [this] { OnOK(); });
  // A control whose value a rule tests re-applies the rules when it changes.
  for (const FieldBinding& b : bindings_) {
    bool drives = false;
    // A binding drives a rule when any binding's condition, its own included, tests its part. A
    // drop-down then gets a selection-change handler; any other control gets a command handler.
    for (const FieldBinding& other : bindings_) drives = drives || PartDrives(b.part, PartCondition(other.part));
    if (!drives) continue;
    if (ValueOf(b.part) == FieldValue::kList) MapNotify(b.id, dlg::Notify::SelChange, [this] { RuleTriggered(); });
    else MapCommand(b.id, [this] { RuleTriggered(); });
  }
}

void FieldDialog::LoadRecord(const void* record, size_t size) {
  // Zero-filled first, then copied up to the shorter of the two sizes. A shorter record leaves the
  // tail zero, and a longer one is cut at recordSize.
  std::fill(source_.begin(), source_.end(), 0);
  std::memcpy(source_.data(), record, size < source_.size() ? size : source_.size());
}

// StoreControls ANDs the 32-bit word at offset with kept before any control is stored, which
// clears the other bits of that word.
void FieldDialog::RebuildFromNothing(size_t offset, uint32_t kept) { rebuilt_.push_back(Rebuilt{offset, kept}); }

void FieldDialog::OfferCompletions(int id, std::vector<std::string> texts) { completions_[id] = std::move(texts); }

void FieldDialog::StoreBinding(const FieldBinding& b, void* record) const {
  const dlg::Control& c = Item(b.id);
  switch (ValueOf(b.part)) {
    case FieldValue::kReal:
      if (!c.UserChanged()) {
        // As it was shown; a value shown in another unit stays as the record holds it.
        if (b.part.key->unit == FieldUnit::kAsHeld)
          StoreShownReal(b.part, PartLoaded(b.part, shown_.data()) ? ShownReal(b.part, shown_.data()) : 0.0f, record);
        break;
      }
      [[fallthrough]];
    case FieldValue::kText:
    case FieldValue::kWhole: StoreShownText(b.part, c.Text(), record, nullptr); break;  // a refused value: left out
    case FieldValue::kCheck: StorePartCheck(b.part, c.Check() != 0, record); break;
    case FieldValue::kList: StorePartSelection(b.part, c.Selection(), record); break;
    case FieldValue::kNone: break;
  }
}

void FieldDialog::StoreControls(void* record) const {
  // Masks are applied first, so the stored controls set their bits on the cleared words.
  for (const Rebuilt& r : rebuilt_) {
    uint32_t word;
    std::memcpy(&word, static_cast<uint8_t*>(record) + r.offset, sizeof word);
    word &= r.kept;
    std::memcpy(static_cast<uint8_t*>(record) + r.offset, &word, sizeof word);
  }
  // The fields stored only while a rule holds come after the fields the
  // rules test.
  for (const FieldBinding& b : bindings_) {
    if (!PartCondition(b.part).Governs(KeyCondition::kStoring)) StoreBinding(b, record);
  }
  for (const FieldBinding& b : bindings_) {
    // A conditioned field is stored only when its rule holds on the record stored so far; this is
    // why the unconditioned pass runs first.
    if (PartCondition(b.part).Governs(KeyCondition::kStoring) && PartStored(b.part, record)) StoreBinding(b, record);
  }
}

void FieldDialog::StoreRecord(void* record) const {
  StoreControls(record);
  Finish(record);
}

void FieldDialog::StoreConfirmed(void* record) const {
  StoreRecord(record);
  FinishConfirmed(record);
}

void FieldDialog::DoDataExchange(dlg::DataExchange& dx) {
  if (dx.Saving()) ValidateFields(dx);
  else LoadFields(dx);
}

void FieldDialog::LoadFields(dlg::DataExchange& dx) {
  // Each load starts again from source_. Untouched reals and the list selections are later read
  // from shown_, so it must match what the controls were filled from.
  shown_ = source_;
  const void* shown = shown_.data();
  for (const FieldBinding& b : bindings_) {
    // A field the rule does not let the record fill shows zero or empty.
    const bool loaded = PartLoaded(b.part, shown);
    switch (ValueOf(b.part)) {
      case FieldValue::kText: {
        std::string text = loaded ? PartText(b.part, shown) : std::string();
        dx.Text(b.id, text);
        break;
      }
      case FieldValue::kReal: {
        float value = loaded ? ShownReal(b.part, shown) : 0.0f;
        dx.Real(b.id, value);
        break;
      }
      case FieldValue::kWhole: {
        int32_t value = loaded ? PartWhole(b.part, shown) : 0;
        dx.Int(b.id, value);
        break;
      }
      case FieldValue::kCheck: {
        int check = loaded && PartChecked(b.part, shown) ? 1 : 0;
        dx.Check(b.id, check);
        break;
      }
      case FieldValue::kList:  // filled with its entries at opening
      case FieldValue::kNone: break;
    }
  }
}

void FieldDialog::ValidateFields(dlg::DataExchange& dx) {
  for (const FieldBinding& b : bindings_) {
    double lo = 0, hi = 0;
    // lo and hi are used only when the part refuses values outside them.
    const bool ranged = PartRefusesOutside(b.part, &lo, &hi);
    if (ValueOf(b.part) == FieldValue::kReal) {
      float value = 0;
      dx.Real(b.id, value);
      // A value outside lo..hi is refused with the part's own refusal text.
      if (ranged) dx.RealRange(b.id, value, static_cast<float>(lo), static_cast<float>(hi), RangeRefusal(b.part));
    } else if (ValueOf(b.part) == FieldValue::kWhole) {
      int32_t value = 0;
      dx.Int(b.id, value);
      if (ranged) dx.IntRange(b.id, value, static_cast<int32_t>(lo), static_cast<int32_t>(hi), RangeRefusal(b.part));
    }
  }
}

bool FieldDialog::OnInitDialog() {
  dlg::Dialog::OnInitDialog();
  // The focus on the record's name, else the first field.
  int focus = bindings_.empty() ? dlg::kNoId : bindings_.front().id;
  for (const FieldBinding& b : bindings_) {
    // The first binding whose key is required takes the focus.
    if (b.part.key->required) {
      focus = b.id;
      break;
    }
  }
  if (focus != dlg::kNoId) SetFocusTo(focus);
  for (const FieldBinding& b : bindings_) {
    if (ValueOf(b.part) != FieldValue::kList) continue;
    ClearEntries(b.id);
    for (const std::string& entry : PartEntries(b.part)) AddEntry(b.id, entry);
    // A list the rule does not let the record fill opens with nothing selected (-1).
    SetSelection(b.id, PartLoaded(b.part, shown_.data()) ? PartSelection(b.part, shown_.data()) : -1);
  }
  for (auto& [id, texts] : completions_) Item(id).SetCompletions(texts);
  // Called only after the lists hold their entries and selections, because ApplyRules stores every
  // control, lists included, into a scratch record.
  ApplyRules();
  placement_.Restore(*this);
  return false;
}

void FieldDialog::OnOK() {
  for (const FieldBinding& b : bindings_) {
    // Required text fields are checked first, in binding order. The first one that RequireText
    // refuses stops OK.
    if (b.part.key->required && ValueOf(b.part) == FieldValue::kText && !RequireText(b.id, kNameMessage)) return;
  }
  // Runs ValidateFields; when it fails, OK stops and the dialog stays open.
  if (!UpdateData(true)) return;
  // Stored into a copy that also goes through Finish, and only then kept as source_.
  std::vector<uint8_t> stored = source_;
  StoreRecord(stored.data());
  source_ = std::move(stored);
  EndDialog(dlg::IDOK);
}

void FieldDialog::OnDestroy() { placement_.Save(*this); }

bool FieldDialog::HoldsValidValue(const FieldBinding& b) const {
  const dlg::Control& c = Item(b.id);
  switch (ValueOf(b.part)) {
    case FieldValue::kReal:
      // An untouched field gives back the value it was filled with.
      return !c.UserChanged() || dlg::ParseFloat(c.Text()).has_value();
    case FieldValue::kWhole: {
      const auto v = dlg::ParseInt(c.Text());
      // lo and hi start at the int32 limits, so a number beyond them, such as 3000000000, is not
      // valid even when the part sets no range.
      double lo = INT32_MIN, hi = INT32_MAX;
      PartRefusesOutside(b.part, &lo, &hi);
      return v && *v >= lo && *v <= hi;
    }
    default: return true;
  }
}

void FieldDialog::ApplyRules() {
  // The rules follow what the controls show: the record they would store.
  std::vector<uint8_t> now = shown_;
  StoreControls(now.data());
  for (const FieldBinding& b : bindings_) {
    if (!PartCondition(b.part).Exists()) continue;
    // A control holding a value that does not parse stays enabled even when its rule fails, so the
    // user can still correct it.
    EnableItem(b.id, PartEnabled(b.part, now.data()) || !HoldsValidValue(b));
  }
}

void FieldDialog::RuleTriggered() {
  // A bad number elsewhere shows its message and takes the focus; the rules
  // then follow what the controls show.
  UpdateData(true);
  ApplyRules();
}
