#pragma once

#include "engine/careertables.h"

#include <QIcon>
#include <QPixmap>
#include <QImage>
#include <QString>

#include <future>

// The twelve sign pictures of the result window, by list position 1..12 in sign order
// and keyed by sign name, and the program icon. Each picture is 200 x 200 pixels at
// ordinary density; screens of higher density get a drawing of twice the resolution.
namespace SignPictures {

inline constexpr int Count = modCareerAstrology::SignCount;

QString Key(int listPosition);
// A devicePixelRatio above 1 gives the 400 x 400 drawing with a pixel ratio of 2, which
// takes the same 200 x 200 room on screen.
QPixmap Picture(int listPosition, qreal devicePixelRatio = 1.0);
QIcon ProgramIcon();

// The same picture, decoded on a second thread from the moment this is made, so that a
// window can build its controls meanwhile. take() waits for it, once; a decode that is
// never taken is waited for on destruction.
class PictureInBackground
{
public:
    PictureInBackground(int listPosition, qreal devicePixelRatio);
    ~PictureInBackground();
    PictureInBackground(const PictureInBackground &) = delete;
    PictureInBackground &operator=(const PictureInBackground &) = delete;

    QPixmap take();

private:
    int m_listPosition;
    qreal m_devicePixelRatio;
    std::future<QImage> m_image;
};

} // namespace SignPictures
