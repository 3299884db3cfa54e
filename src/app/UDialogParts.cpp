#include "app/UDialogParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "properties/UExceptions.h"
#include "properties/UTranslate.h"
#include "ui/foundation/CImagesDataModule.h"

namespace fp {

QPushButton* AddOKButtonRow(QVBoxLayout& Layout, QWidget& Dialog) {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* ok = new QPushButton(QString::fromStdString(tr("OK")), &Dialog);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  row->addWidget(ok);
  Layout.addLayout(row);
  return ok;
}

const TImagesDataModule* InstalledImagesDataModule() {
  try {
    return &ImagesDataModule();
  } catch (const EFrostplannerError&) {
    return nullptr;
  }
}

} // namespace fp
