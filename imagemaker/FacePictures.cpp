/*
 * Draws the congress's pictures by filling in a face, making it the current one for the drawing
 * code and then putting the earlier one back. That current face is shared state, so nothing else
 * should draw during the call.
 */
#include "FacePictures.h"

#include "resources/drawing.h"
#include "resources/face.h"
#include "resources/pictures.h"

#include <QDir>

#include <stdexcept>

void writeFacePictures(const Source::Congress &congress, const QString &image)
{
    art::Face face = art::demoFace();
    face.acronym = congress.acronym;
    face.titlePt = congress.pictureTitle;
    face.titleEn = congress.pictureTitleEn;
    const art::Dates dates = art::datesOf(congress.start.year(), congress.start.month(), congress.start.day(),
                                          congress.end.year(), congress.end.month(), congress.end.day());
    face.datesPt = dates.portuguese;
    face.datesEn = dates.english;
    face.datesShort = dates.compact;
    face.place = congress.place;
    face.country = congress.country;
    // Without a colour of its own the congress keeps the demo face's; an empty logo, by contrast,
    // clears the demo's.
    if (!congress.colour.isEmpty())
        face.colour = QColor::fromString(congress.colour);
    face.logo = congress.logoFile.isEmpty() ? QImage() : QImage(congress.logoFile);
    face.motif = congress.motif;

    const art::Face before = art::face();
    art::setFace(face);
    const QString problem = art::drawPictures(QDir(image).filePath(QLatin1String(pictures::imageFolderName)), art::facePictures());
    // Put back before the result is looked at, so that a reported failure does not leave this
    // congress's face in force.
    art::setFace(before);
    if (!problem.isEmpty())
        throw std::runtime_error("cannot draw the congress's pictures: " + problem.toStdString());
}
