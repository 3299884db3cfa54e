/*
 * Cuts a strip of images into the states of a button icon, and keeps buttons with the same group
 * number under one parent from being down together. Group number and all-up setting are stored as
 * dynamic properties, so any QAbstractButton can take part without a special class. A QButtonGroup
 * owned by the parent does the releasing, by Qt's own rule when it is exclusive and through a
 * handler when all buttons may be up. TGlyphToolButton puts both halves into one button.
 */
#include "ui/foundation/UButtonGlyph.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QButtonGroup>
#include <QEvent>
#include <QImage>

#include <algorithm>

namespace fp {

namespace {

constexpr const char* GroupIndexProperty = "fpToggleGroupIndex";
constexpr const char* AllowAllUpProperty = "fpToggleAllowAllUp";

// Image calls this after cutting, so each image of a strip takes the colour of its own bottom-left
// pixel.
QPixmap WithTransparency(QPixmap Image) {
  if (Image.isNull() || Image.hasAlphaChannel())
    return Image;
  const QImage image = Image.toImage();
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  Image.setMask(Image.createMaskFromColor(transparent, Qt::MaskInColor));
  return Image;
}

QString GroupName(int GroupIndex) { return QStringLiteral("fpToggleGroup_%1").arg(GroupIndex); }

// The group of that number among the children of Parent, made when Create is set.
QButtonGroup* FindGroup(QObject& Parent, int GroupIndex, bool Create) {
  // Looks at direct children only, so the same number under a nested panel is a separate group.
  auto* group = Parent.findChild<QButtonGroup*>(GroupName(GroupIndex), Qt::FindDirectChildrenOnly);
  if (group != nullptr || !Create)
    return group;
  group = new QButtonGroup(&Parent);
  group->setObjectName(GroupName(GroupIndex));
  // A group that allows all up is not exclusive for Qt (which would forbid releasing the last
  // button): there a button going down releases the others itself.
  QObject::connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton* Button, bool Checked) {
    // The setChecked(false) calls below bring the handler back with Checked false, and it ends
    // here.
    if (!Checked || group->exclusive())
      return;
    for (QAbstractButton* other : group->buttons())
      if (other != Button && other->isChecked())
        other->setChecked(false);
  });
  return group;
}

void ApplyAllowAllUp(QButtonGroup& Group, bool AllowAllUp) {
  Group.setProperty(AllowAllUpProperty, AllowAllUp);
  Group.setExclusive(!AllowAllUp);
}

} // namespace

// A 64 by 16 picture holds 4 images and a 32 by 16 one holds 2. One of 80 by 16 would give 5,
// above the limit, and 40 by 16 does not divide evenly, so both count as 1.
int GlyphCountOfSize(int Width, int Height) {
  if (Width <= 0 || Height <= 0 || Width % Height != 0)
    return 1;
  const int count = Width / Height;
  return count <= TButtonGlyph::MaxGlyphs ? count : 1;
}

void TButtonGlyph::SetGlyph(const QPixmap& Value) {
  // A new picture replaces the count set before, so a count that differs from the picture's shape
  // has to be set after it. A null picture leaves the count alone.
  FGlyph = Value;
  if (!FGlyph.isNull())
    FNumGlyphs = GlyphCountOfSize(FGlyph.width(), FGlyph.height());
}

void TButtonGlyph::SetNumGlyphs(int Value) { FNumGlyphs = std::clamp(Value, 1, MaxGlyphs); }

QPixmap TButtonGlyph::Image(int Index) const {
  if (FGlyph.isNull() || Index < 0 || Index >= FNumGlyphs)
    return {};
  // Rounds down: 50 pixels for 3 images give 16 each, and the last 2 columns are not used.
  const int width = FGlyph.width() / FNumGlyphs;
  return WithTransparency(FGlyph.copy(Index * width, 0, width, FGlyph.height()));
}

QIcon TButtonGlyph::Icon() const {
  QIcon icon;
  if (FGlyph.isNull())
    return icon;
  const QPixmap up = Image(0);
  icon.addPixmap(up, QIcon::Normal, QIcon::Off);
  if (FNumGlyphs >= 2) {
    const QPixmap disabled = Image(1);
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
    // Set for the "on" state as well, so a button that is both down and disabled has its disabled
    // image.
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::On);
  }
  const QPixmap down = FNumGlyphs >= 4 ? Image(3) : FNumGlyphs >= 3 ? Image(2) : up;
  icon.addPixmap(down, QIcon::Normal, QIcon::On);
  return icon;
}

void SetToggleGroup(QAbstractButton& Button, int GroupIndex) {
  if (QButtonGroup* old = Button.group()) {
    old->removeButton(&Button);
    if (old->buttons().isEmpty())
      old->deleteLater();
  }
  Button.setProperty(GroupIndexProperty, GroupIndex);
  if (GroupIndex == 0) {
    Button.setChecked(false);
    Button.setCheckable(false);
    return;
  }
  Button.setCheckable(true);
  // Without a parent the number just stays in the property; TGlyphToolButton joins its group once
  // a parent arrives.
  QObject* parent = Button.parent();
  if (parent == nullptr)
    return;
  QButtonGroup* group = FindGroup(*parent, GroupIndex, true);
  // The button joining tells the group whether it may be all up, as the others take it over.
  ApplyAllowAllUp(*group, ToggleGroupAllowAllUp(Button));
  for (QAbstractButton* other : group->buttons())
    other->setProperty(AllowAllUpProperty, ToggleGroupAllowAllUp(Button));
  // An exclusive group releases its down button itself when a down one joins.
  group->addButton(&Button);
  // Joining sends no toggle signal, so the handler from FindGroup does not run and the others are
  // released here.
  if (Button.isChecked() && !group->exclusive())
    for (QAbstractButton* other : group->buttons())
      if (other != &Button)
        other->setChecked(false);
}

// A button that never had the property gives 0, which means no group.
int ToggleGroupIndex(const QAbstractButton& Button) { return Button.property(GroupIndexProperty).toInt(); }

void SetToggleGroupAllowAllUp(QAbstractButton& Button, bool AllowAllUp) {
  // Also stored on a button without a group, which brings the setting along when it joins one.
  Button.setProperty(AllowAllUpProperty, AllowAllUp);
  if (QButtonGroup* group = Button.group()) {
    ApplyAllowAllUp(*group, AllowAllUp);
    for (QAbstractButton* other : group->buttons())
      other->setProperty(AllowAllUpProperty, AllowAllUp);
  }
}

bool ToggleGroupAllowAllUp(const QAbstractButton& Button) {
  // The group's value goes before the button's own.
  if (const QButtonGroup* group = Button.group())
    return group->property(AllowAllUpProperty).toBool();
  return Button.property(AllowAllUpProperty).toBool();
}

void SetToggleDown(QAbstractButton& Button, bool Down) {
  if (ToggleGroupIndex(Button) == 0) {
    Button.setChecked(false);
    return;
  }
  if (Down == Button.isChecked())
    return;
  // Reached with a checked button only when it is asked to go up, which a group that needs one
  // button down refuses.
  if (Button.isChecked() && !ToggleGroupAllowAllUp(Button))
    return;
  Button.setChecked(Down);
}

void TGlyphToolButton::SetCaption(const QString& Value) {
  setText(Value);
  UpdateButtonStyle();
}

void TGlyphToolButton::SetGlyph(const QPixmap& Value) {
  FGlyph.SetGlyph(Value);
  ShowGlyph();
}

void TGlyphToolButton::SetNumGlyphs(int Value) {
  FGlyph.SetNumGlyphs(Value);
  ShowGlyph();
}

void TGlyphToolButton::ShowGlyph() {
  setIcon(FGlyph.Icon());
  // Without a picture the icon size stays as it was.
  if (!FGlyph.Glyph().isNull())
    setIconSize(FGlyph.Image(0).size());
  UpdateButtonStyle();
}

void TGlyphToolButton::UpdateButtonStyle() {
  // A button without an icon is set to text only, even if its caption is empty.
  if (icon().isNull())
    setToolButtonStyle(Qt::ToolButtonTextOnly);
  else if (text().isEmpty())
    setToolButtonStyle(Qt::ToolButtonIconOnly);
  else
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

bool TGlyphToolButton::event(QEvent* Event) {
  const bool result = QToolButton::event(Event);
  // The new parent is already in place when this event arrives, so SetToggleGroup leaves the old
  // group and searches among the new neighbours.
  if (Event->type() == QEvent::ParentChange && GroupIndex() != 0)
    SetToggleGroup(*this, GroupIndex());
  return result;
}

} // namespace fp
