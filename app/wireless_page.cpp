// The wireless page's state rules (which combo box items, groups and edits
// follow from the network mode, authentication, encryption and password mode)
// and its key handlers and the key checks run before an upload.
#include "app/KestruneMain.h"
#include "app/wireless_controls.h"
#include "app/wireless_keys.h"
#include "platform/qt/ansi.h"
#include "platform/qt/messages.h"

using platform::AnsiLength;

namespace {

// In this list the indexes 0..2 are the WEP authentications and 3..4 the WPA ones. The handlers
// test these indexes, so reordering an item changes which layout it gets.
const QStringList kInfrastructureAuthentication{"OPEN", "SHARED", "WEPAUTO", "WPAPSK", "WPA2PSK"};
// The handlers work with indexes: "WPANONE" stands at 2, "WEPAUTO" at 3.
const QStringList kAdHocAuthentication{"OPEN", "SHARED", "WPANONE", "WEPAUTO"};
// WepEncryptCobChange reads index 0 as NONE and 1 as WEP only after ruling out the WPA
// authentications, so index 0 of the WPA list is never taken for NONE.
const QStringList kWepEncryption{"NONE", "WEP"};
const QStringList kWpaEncryption{"TKIP", "AES"};

// Indexes of WirelessModelCob. BuildWirelessOptionList maps the same 0 and 1 to Infra and Adhoc.
constexpr int kInfrastructure = 0;
constexpr int kAdHoc = 1;
constexpr int kEncryptionNone = 0;
constexpr int kEncryptionWep = 1;

// Any other index, including -1 with nothing selected, counts as ad hoc in every handler.
bool InfrastructureMode(const TKestrune& w) {
  return w.WirelessModelCob->ItemIndex() == kInfrastructure;
}

void SetKeyEditsEnabled(const TKestrune& w, bool enabled) {
  for (platform::TEdit* edit : WepKeyEdits(w)) edit->setEnabled(enabled);
}

// Text already longer than the new limit stays until TrimWepKeysToMode shortens it before the
// upload.
void SetKeyEditsMaxLength(const TKestrune& w, int length) {
  for (platform::TEdit* edit : WepKeyEdits(w)) edit->SetMaxLength(length);  // never cuts
}

// Item lists and indexes set from here never run the combo boxes' handlers.
void ShowList(platform::TComboBox* combo, const QStringList& items, int index) {
  // The items go first so that the index selects within the new list.
  combo->SetItems(items);
  combo->SetItemIndex(index);
}

void ApplyWepLayout(const TKestrune& w) {
  // If none of keys 2..4 is the default, key 1 becomes it, so the WEP layout always leaves a
  // default key checked.
  if (!w.WepPasswordRadio2->Checked() && !w.WepPasswordRadio3->Checked() &&
      !w.WepPasswordRadio4->Checked())
    w.WepPasswordRadio1->SetChecked(true);
  w.WEPGroup->setEnabled(true);
  w.WPAGroup->setEnabled(false);
  w.PasswordModeCob->setEnabled(true);
  SetKeyEditsEnabled(w, true);
  w.WAPpasswordEdit->setEnabled(false);
}

// Only key 1 is cleared: a default key 2, 3 or 4 survives.
void ApplyWpaLayout(const TKestrune& w) {
  w.WepPasswordRadio1->SetChecked(false);
  w.WEPGroup->setEnabled(false);
  w.WPAGroup->setEnabled(true);
  w.PasswordModeCob->setEnabled(false);
  SetKeyEditsEnabled(w, false);
  w.WAPpasswordEdit->setEnabled(true);
}

// Authentication falls back to index 0, OPEN in both lists.
void ApplyNoKeyLayout(const TKestrune& w) {
  w.AuthenticationTypeCob->SetItemIndex(0);
  // In ad hoc, key 1 keeps its check.
  if (InfrastructureMode(w)) w.WepPasswordRadio1->SetChecked(false);
  w.WEPGroup->setEnabled(false);
  w.WPAGroup->setEnabled(false);
  w.PasswordModeCob->setEnabled(false);
  SetKeyEditsEnabled(w, false);
  w.WAPpasswordEdit->setEnabled(false);
}

// The model and authentication handlers reapply mode 0's length only.
void ApplyModeZeroLength(const TKestrune& w) {
  if (w.PasswordModeCob->ItemIndex() == 0) SetKeyEditsMaxLength(w, WepKeyLength(0));
}

// The TCP/IP parameters enabled and the RS232 ones disabled, or the opposite.
void ApplyLinkChoice(const TKestrune& w, bool tcpIp) {
  // Each side gets the opposite state of the other, so only one link's parameters can be edited.
  for (QWidget* control : std::initializer_list<QWidget*>{w.GroupBox4, w.AddressIP, w.PortEdtWire})
    control->setEnabled(tcpIp);
  for (QWidget* control : std::initializer_list<QWidget*>{w.GroupBox5, w.DeviceIdEdt, w.Edit5,
                                                          w.ComIDEdit, w.BaudRateEdit})
    control->setEnabled(!tcpIp);
}

// Digits and control characters pass; everything else is swallowed.
void FilterDigits(char16_t& key) {
  // Codes below 32 are control keys such as backspace (8) and pass. For example 'a' (97) becomes 0
  // and is dropped, while '5' passes.
  const bool digit = key >= u'0' && key <= u'9';
  // A key set to 0 is swallowed by the edit.
  if (!digit && key >= 32) key = 0;
}

// Leaving key edit `key` (1..4) records its text, and in a password mode its
// type code (full length only) and its mode (non-blank keys only).
void RecordLeftKey(TKestrune& w, int key) {
  const int index = key - 1;
  const int mode = w.PasswordModeCob->ItemIndex();
  const QString text = WepKeyEdits(w)[index]->text();
  if (IsPasswordMode(mode)) {
    // Only a key at least as long as the mode asks for changes its type. In mode 1 (26), a
    // 26-character key gets type "0", while a 10-character one keeps its old type but still has
    // mode 1 recorded.
    if (AnsiLength(text) >= WepKeyLength(mode)) WepKeyTypes[index] = WepKeyTypeCode(mode);
    if (!platform::IsBlank(text)) WepKeyModes[index] = mode;
  }
  // The text is recorded in every mode, even outside 0..3.
  WepKeyTexts[index] = text;
}

// Whether the default key fails the check of the current password mode.
bool DefaultKeyRefused(int mode, const QString& text, int recordedMode) {
  // Outside the password modes, for example at index -1, no default key is refused.
  if (!IsPasswordMode(mode)) return false;
  // In mode 2 (length 5), a 5-character key passes whatever mode is recorded. In mode 0 (length
  // 10), a 10-character key whose mode was never recorded is still refused.
  if (AnsiLength(text) < WepKeyLength(mode)) return true;
  // The hexadecimal modes also want a mode recorded for the key.
  return mode <= 1 && recordedMode == kNoRecordedMode;
}

}  // namespace

void TKestrune::WirelessModelCobChange() {
  const int model = WirelessModelCob->ItemIndex();
  // Lists are reloaded only for a known model, and because ShowList runs no handler, the WEP
  // layout is applied here directly with WEP encryption preselected.
  if (model == kInfrastructure || model == kAdHoc) {
    ShowList(AuthenticationTypeCob,
             model == kInfrastructure ? kInfrastructureAuthentication : kAdHocAuthentication, 0);
    ShowList(WepEncryptCob, kWepEncryption, kEncryptionWep);
    ApplyWepLayout(*this);
  }
  ApplyModeZeroLength(*this);
}

void TKestrune::AuthenticationTypeCobChange() {
  const int authentication = AuthenticationTypeCob->ItemIndex();
  const bool infrastructure = InfrastructureMode(*this);
  // For example, infrastructure index 3 (WPAPSK) and ad-hoc index 2 (WPANONE) both give WPA. Index
  // -1 gives neither, and only the mode-0 length is reapplied.
  const bool wep = infrastructure
                       ? authentication >= 0 && authentication <= 2
                       : authentication == 0 || authentication == 1 || authentication == 3;
  const bool wpa =
      infrastructure ? authentication == 3 || authentication == 4 : authentication == 2;
  if (wep) {
    ShowList(WepEncryptCob, kWepEncryption, kEncryptionWep);
    ApplyWepLayout(*this);
  } else if (wpa) {
    ShowList(WepEncryptCob, kWpaEncryption, 0);
    ApplyWpaLayout(*this);
  }
  ApplyModeZeroLength(*this);
}

void TKestrune::WepEncryptCobChange() {
  const int authentication = AuthenticationTypeCob->ItemIndex();
  // In ad hoc, every index other than 0, 1 and 3, -1 included, counts as WPA here.
  const bool wpa = InfrastructureMode(*this)
                       ? authentication == 3 || authentication == 4
                       : !(authentication == 0 || authentication == 1 || authentication == 3);
  if (wpa) {
    ApplyWpaLayout(*this);
    return;
  }
  switch (WepEncryptCob->ItemIndex()) {
    case kEncryptionNone:
      ApplyNoKeyLayout(*this);
      break;
    case kEncryptionWep:
      ApplyWepLayout(*this);
      // Applied after the layout, so the edits are enabled when their lengths and recorded modes
      // are set.
      ApplyWepKeyLengths();
      break;
    // An encryption index outside 0 and 1 leaves the layout as it is.
    default:
      break;
  }
}

void TKestrune::PasswordModeCobChange() {
  const int mode = PasswordModeCob->ItemIndex();
  // An index outside 0..3 leaves every key's limit as it was.
  if (IsPasswordMode(mode)) SetKeyEditsMaxLength(*this, WepKeyLength(mode));
}

void TKestrune::DisableRadioClick() {
  // Only the groups are disabled; the combo boxes and edits inside keep their own states for
  // ActiveRadioClick to build on.
  GroupBox7->setEnabled(false);
  WEPGroup->setEnabled(false);
  WPAGroup->setEnabled(false);
}

// Restores only the side the combo boxes call for; the other group keeps the
// disabled state the Disable click gave it.
void TKestrune::ActiveRadioClick() {
  GroupBox7->setEnabled(true);
  GroupBox2->setEnabled(true);
  // Texts rather than indexes are compared, so the test works whichever authentication and
  // encryption lists are shown.
  const QString authentication = AuthenticationTypeCob->Text();
  if (WepEncryptCob->Text() == QLatin1String("NONE")) {
    WEPGroup->setEnabled(false);
    WPAGroup->setEnabled(false);
    PasswordModeCob->setEnabled(false);
    SetKeyEditsEnabled(*this, false);
  } else if (authentication == QLatin1String("WPAPSK") ||
             authentication == QLatin1String("WPA2PSK") ||
             authentication == QLatin1String("WPANONE")) {
    WPAGroup->setEnabled(true);
    WAPpasswordEdit->setEnabled(true);
  } else {
    WEPGroup->setEnabled(true);
    PasswordModeCob->setEnabled(true);
    SetKeyEditsEnabled(*this, true);
  }
}

void TKestrune::TC_IPRadioClick() { ApplyLinkChoice(*this, true); }

void TKestrune::RS232RadioClick() { ApplyLinkChoice(*this, false); }

// The four link parameters accept digits only.
void TKestrune::PortEdtWireKeyPress(char16_t& key) { FilterDigits(key); }
void TKestrune::DeviceIdEdtKeyPress(char16_t& key) { FilterDigits(key); }
void TKestrune::ComIDEditKeyPress(char16_t& key) { FilterDigits(key); }
void TKestrune::BaudRateEditKeyPress(char16_t& key) { FilterDigits(key); }

void TKestrune::WepPasswordEdt1Exit() { RecordLeftKey(*this, 1); }
void TKestrune::WepPasswordEdt2Exit() { RecordLeftKey(*this, 2); }
void TKestrune::WepPasswordEdt3Exit() { RecordLeftKey(*this, 3); }
void TKestrune::WepPasswordEdt4Exit() { RecordLeftKey(*this, 4); }

void TKestrune::WAPpasswordEditExit() {
  // This only informs the user. The text stays, and CheckWirelessKeys refuses it again at upload.
  if (AnsiLength(WAPpasswordEdit->text()) < kMinPassphraseLength)
    platform::ShowInformation(PassphraseRefusalText());
}

// In mode 3 (13), a 13-character key gets mode 3 recorded and keeps its old limit, while a 5- or
// 20-character key gets limit 13 and no recorded mode.
void TKestrune::ApplyWepKeyLengths() {
  const int mode = PasswordModeCob->ItemIndex();
  if (!IsPasswordMode(mode)) return;
  const int length = WepKeyLength(mode);
  const auto edits = WepKeyEdits(*this);
  for (int index = 0; index < kWepKeyCount; ++index) {
    if (AnsiLength(edits[index]->text()) == length)
      WepKeyModes[index] = mode;
    else
      edits[index]->SetMaxLength(length);  // never cuts the text
  }
}

void TKestrune::CollectShortKeyMarks() {
  // Each call replaces the previous list. With the WEP group off it stays empty, so
  // ShortKeyRefused lets the upload go on.
  ShortKeyMarks = std::make_unique<QStringList>();
  if (!OwnEnabled(WEPGroup)) return;
  // Each key against the text and mode recorded when it was last left.
  for (int index = 0; index < kWepKeyCount; ++index) {
    const int recorded = WepKeyModes[index];
    // For example, key 2 recorded in mode 1 (26) and left with 10 characters gives "p2=1".
    if (IsPasswordMode(recorded) && AnsiLength(WepKeyTexts[index]) < WepKeyLength(recorded))
      ShortKeyMarks->append(QStringLiteral("p%1=%2").arg(index + 1).arg(recorded));
  }
}

// Keys without a recorded password mode are left alone. A 12-character key recorded in mode 0
// keeps its first 10 ANSI units.
void TKestrune::TrimWepKeysToMode() {
  const auto edits = WepKeyEdits(*this);
  for (int index = 0; index < kWepKeyCount; ++index) {
    const int recorded = WepKeyModes[index];
    if (!IsPasswordMode(recorded)) continue;
    const int length = WepKeyLength(recorded);
    if (AnsiLength(edits[index]->text()) > length)
      edits[index]->setText(platform::AnsiLeft(edits[index]->text(), length));
  }
}

// True means refused. Only the checked default key is tested, against the mode shown now rather
// than the one recorded.
bool TKestrune::CheckWirelessKeys() {
  if (OwnEnabled(WEPGroup)) {
    const int mode = PasswordModeCob->ItemIndex();
    const auto edits = WepKeyEdits(*this);
    const auto radios = WepKeyRadios(*this);
    for (int index = 0; index < kWepKeyCount; ++index) {
      if (!radios[index]->Checked()) continue;
      if (DefaultKeyRefused(mode, edits[index]->text(), WepKeyModes[index])) {
        platform::ShowInformation(WepKeyRefusalText(index + 1, mode));
        edits[index]->setFocus();
        return true;
      }
    }
  }
  // The passphrase is tested even when the WEP test passed, if the WPA group is on.
  if (OwnEnabled(WPAGroup) && AnsiLength(WAPpasswordEdit->text()) < kMinPassphraseLength) {
    platform::ShowInformation(PassphraseRefusalText());
    return true;
  }
  return false;
}

bool TKestrune::ShortKeyRefused() {
  // The marks come from the recorded texts, so they are collected before any edit is trimmed.
  CollectShortKeyMarks();
  for (const QString& line : *ShortKeyMarks) {
    int key = 0, mode = 0;
    // The first mark that parses ends the check, with the combo box switched back to that key's
    // recorded mode and the key focused.
    if (!ParseShortKeyMark(line, &key, &mode)) continue;
    platform::ShowWarning(ShortKeyWarningText(key, mode));
    PasswordModeCob->SetItemIndex(mode);
    WepKeyEdits(*this)[key - 1]->setFocus();
    return true;
  }
  // Trimming happens only when no key was refused.
  TrimWepKeysToMode();
  return false;
}
