#pragma once
// The explanatory pictures of the small dialogs (the glide of a zeotropic refrigerant, the
// defrost line and its process), drawn from the SVG sources compiled into the program.

#include <QPixmap>
#include <QString>

class QLabel;

namespace fp {

// The picture Name ("mean_temperature") at its drawn size, sharp at DevicePixelRatio; a null
// pixmap when there is no such picture.
QPixmap DialogPicture(const QString& Name, qreal DevicePixelRatio = 1.0);
// A label showing that picture at the label's screen resolution.
QLabel* DialogPictureLabel(const QString& Name, QWidget* Parent = nullptr);

} // namespace fp
