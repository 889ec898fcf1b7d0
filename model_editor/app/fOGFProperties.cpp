// F4: the model's properties (user data, motion references, LOD reference, bones) in a
// dialog. OK puts the edits into the model in memory; F5 saves them with the rest.
#include <QPointer>

#include "PropertiesDialog.h"
#include "fOGF.h"
#include "model_editor/core/OGFProperties.h"

TPropertiesDialog* TForm1::PropertiesDialog() const { return propertiesDialog_.data(); }

void TForm1::EditModelProperties() {
  if (mode_ != kEditMode || !Loaded_ || propertiesDialog_ != nullptr) return;
  ClearLog();
  ROgfProperties properties;
  if (!ReadOgfProperties(Model_->Tail, properties)) {
    ShowStatus(false, "Файл:\r\n%s.\r\nОшибка чтения!\r\n%s", {ShownPath(), GetLog()});
    return;
  }
  auto* dialog = new TPropertiesDialog(properties, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  propertiesDialog_ = dialog;
  // The model the dialog was opened for: a model loaded meanwhile is not given its values.
  const TOGFFile* shown = Model_.get();
  connect(dialog, &QDialog::accepted, this, [this, dialog, shown] {
    if (Model_.get() != shown || !Loaded_) return;
    TData tail = Model_->Tail;
    ClearLog();
    if (SetOgfUserData(tail, dialog->UserData()) && SetOgfMotionRefs(tail, dialog->MotionRefs()) &&
        SetOgfLodReference(tail, dialog->LodReference())) {
      Model_->Tail = std::move(tail);
    } else {
      ShowStatus(false, "Файл:\r\n%s.\r\nОшибка записи!\r\n%s", {ShownPath(), GetLog()});
    }
  });
  dialog->open();
}
