#pragma once
// An ordered list of pictures as the data modules hold them: the program's own drawings, kept as
// SVG resources and drawn at their designed size the first time a screen asks for one, pictures
// decoded from the picture database and pictures composed of others, each decoded or composed
// the first time a screen asks for it.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace fp {

// The SVG file or resource Source with the words of its labels in the user's language: the content
// of every text element passes through tr(); letters and numbers that name points stay as they are
// (the catalogue has no entry for them). Empty when Source cannot be read.
QByteArray TranslatedSvg(const QString& Source);
// Draws the SVG file or resource Source, its labels translated, at its designed size on a transparent picture; a null
// picture when Source is no drawing.
QImage RenderSvgPicture(const QString& Source);
// The same with DevicePixelRatio pixels to the designed pixel (sharp on paper at 3); the picture's
// device-independent size stays the designed one.
QImage RenderSvgPicture(const QString& Source, qreal DevicePixelRatio);
// The picture the build rendered ahead from the drawing Source (a resource under :/pictures/) at
// DevicePixelRatio, the same pixels as RenderSvgPicture draws; a null picture where the build
// rendered none (it renders the few drawings shown before the window, at 1 and 2).
QImage RenderedAheadPicture(const QString& Source, qreal DevicePixelRatio);
// RenderSvgPicture(Source, DevicePixelRatio), taken from the picture rendered ahead where there is
// one: the start shows its pictures without drawing their SVG.
QImage ProgramPicture(const QString& Source, qreal DevicePixelRatio);
// Decodes the PNG or JPEG picture Data, its format told by its first bytes, through that format's
// own reader. Left to find the format itself, Qt asks every image format plugin and so loads them
// all, which the start would pay before its window. Data of another format is decoded as Qt finds
// it; a null picture when Data is no picture.
QImage DecodedPicture(QByteArrayView Data);
// Draws the SVG document Svg as RenderSvgPicture does; a null picture when Svg is no drawing.
QImage RenderSvg(const QByteArray& Svg, qreal DevicePixelRatio);
// The designed size of the drawing Source, as RenderSvgPicture draws it, without drawing it; empty
// when Source is no drawing.
QSize SvgPictureSize(const QString& Source);

// Picture with Caption written into Box, a place the drawing leaves blank for a word in the user's
// language: centred, in PixelSize-pixel DejaVu Sans of the drawings' ink, shortened with an
// ellipsis where it is too long. Box and PixelSize are in the drawing's designed units
// (DesignWidth across), scaled to the picture's pixels. Picture as it is when it is null or
// Caption is empty.
QImage CaptionedPicture(QImage Picture, int DesignWidth, const QRect& Box, const QString& Caption, int PixelSize);

class TPictureList {
public:
  int Count() const { return static_cast<int>(FEntries.size()); }
  // Picture Index; a null picture for an index outside the list.
  const QImage& Picture(int Index) const;
  // Appends a drawing by its SVG source (drawn when first asked for); returns its index.
  int AddSvg(const QString& Source);
  // Appends a picture; returns its index.
  int Add(QImage Picture);
  // Appends the picture that Make decodes or composes when it is first asked for; returns its
  // index.
  int AddDeferred(std::function<QImage()> Make);
  void Clear() { FEntries.clear(); }

private:
  struct TEntry {
    QString Source;
    mutable QImage Image;
    mutable bool Drawn = false;
    mutable std::function<QImage()> Make;
  };
  std::vector<TEntry> FEntries;
};

} // namespace fp
