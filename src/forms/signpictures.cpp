#include "signpictures.h"

#include "embeddedpictures.h"

#include "engine/careertables.h"

#include <QImageReader>

#include <system_error>

static void initResources()
{
    // The pictures live in the static library; make sure its resources are registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(quorvane);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// Read with the format named: a reader left to guess loads and asks every image
// plugin installed, which costs time and memory for pictures whose format we know.
QImage decode(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// QPixmap does not look for a denser variant by itself. Safe on any thread.
QImage decodePicture(int listPosition, qreal devicePixelRatio)
{
    const QString key = SignPictures::Key(listPosition);
    if (key.isEmpty())
        return {};
    if (devicePixelRatio <= 1.0)
        return decode(QStringLiteral(":/signs/%1.jpg").arg(key), "jpeg");
    QImage dense = decode(QStringLiteral(":/signs/%1@2x.jpg").arg(key), "jpeg");
    dense.setDevicePixelRatio(2.0);
    return dense;
}

} // namespace

namespace SignPictures {

QString Key(int listPosition)
{
    // The list holds the pictures in sign order; a picture's file is named after its sign.
    return listPosition >= 1 && listPosition <= Count ? modCareerAstrology::SignName[listPosition - 1].toString()
                                                      : QString();
}

QPixmap Picture(int listPosition, qreal devicePixelRatio)
{
    initResources();
    return QPixmap::fromImage(decodePicture(listPosition, devicePixelRatio));
}

PictureInBackground::PictureInBackground(int listPosition, qreal devicePixelRatio)
    : m_listPosition(listPosition)
    , m_devicePixelRatio(devicePixelRatio)
{
    // Resources are registered here, on the thread that owns them, before any read.
    initResources();
    try {
        m_image = std::async(std::launch::async, decodePicture, listPosition, devicePixelRatio);
    } catch (const std::system_error &) {
        // No thread to spare: take() decodes the picture itself.
    }
}

PictureInBackground::~PictureInBackground()
{
    if (m_image.valid())
        m_image.wait();
}

QPixmap PictureInBackground::take()
{
    // A pixmap belongs to the window system, so it is made here, on the caller's thread.
    if (m_image.valid())
        return QPixmap::fromImage(m_image.get());
    return Picture(m_listPosition, m_devicePixelRatio);
}

QIcon ProgramIcon()
{
    // Built once and shared. A window icon is drawn at title-bar, task-bar and switcher
    // sizes, and the display is sent every size the icon holds for every window; the
    // large pictures serve the installed theme icon instead. The pixels were decoded when
    // the program was built, so no image file is read at start-up. Never freed, so no
    // picture outlives the application object at exit.
    static const QIcon *const icon = [] {
        auto *built = new QIcon;
        for (const EmbeddedPicture &picture : EmbeddedPictures())
            built->addPixmap(QPixmap::fromImage(picture.image()));
        return built;
    }();
    return *icon;
}

} // namespace SignPictures
