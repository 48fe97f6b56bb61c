#include "signpictures.h"

#include <QStringList>

static void initResources()
{
    // The pictures live in the static library; make sure its resources are registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(quorvane);
        return true;
    }();
    Q_UNUSED(done);
}

namespace SignPictures {

QString Key(int listPosition)
{
    static const QStringList keys = {
        QStringLiteral("Aries"),   QStringLiteral("Taurus"),    QStringLiteral("Gemini"),
        QStringLiteral("Cancer"),  QStringLiteral("Leo"),       QStringLiteral("Virgo"),
        QStringLiteral("Libra"),   QStringLiteral("Scorpio"),   QStringLiteral("Sagittarius"),
        QStringLiteral("Capricorn"), QStringLiteral("Aquarius"), QStringLiteral("Pisces"),
    };
    return listPosition >= 1 && listPosition <= Count ? keys.at(listPosition - 1) : QString();
}

QPixmap Picture(int listPosition, qreal devicePixelRatio)
{
    initResources();
    const QString key = Key(listPosition);
    if (key.isEmpty())
        return {};
    // QPixmap does not look for a denser variant by itself.
    if (devicePixelRatio <= 1.0)
        return QPixmap(QStringLiteral(":/signs/%1.jpg").arg(key));
    QPixmap dense(QStringLiteral(":/signs/%1@2x.jpg").arg(key));
    dense.setDevicePixelRatio(2.0);
    return dense;
}

QIcon ProgramIcon()
{
    initResources();
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quorvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace SignPictures
