// Draws Quorvane's sign pictures and program icon.
// Everything is plain vector drawing, so the output is the same on every run.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// Every angle below is written in degrees and turned into radians by multiplying by kPi / 180.
constexpr double kPi = std::numbers::pi;

// The two background stops come first, inner then outer, shared by the sign pictures and the icon;
// then the three copper stops, lightest first; kEdge outlines parts and draws fine marks; kLine,
// the darkest, is the default for eyes, mouths and the briefcase.
const QColor kBgInner(98, 58, 36);
const QColor kBgOuter(48, 27, 16);
const QColor kLight(232, 170, 106);
const QColor kBase(184, 115, 51);
const QColor kDark(124, 72, 32);
const QColor kEdge(86, 47, 22);
const QColor kLine(56, 31, 18);

// Multiplies each channel, taken as a fraction of full intensity, by f and always returns an
// opaque colour. For example, kBase at f = 1.12 gives red 184 × 1.12 ≈ 206, green ≈ 129 and blue ≈
// 57.
QColor scaled(const QColor &c, double f)
{
    // The clamp caps brightened channels at full intensity: kLight's red at shade 1.15 would be
    // 232 / 255 × 1.15 ≈ 1.05, which stays at 1.0.
    auto ch = [f](double v) { return std::clamp(v * f, 0.0, 1.0); };
    return QColor::fromRgbF(ch(c.redF()), ch(c.greenF()), ch(c.blueF()));
}

// Copper fill lit from the top left, with a dark rim so overlapping parts stay apart.
void copper(QPainter &p, const QPainterPath &path, double shade = 1.0, double edge = 1.3)
{
    // The gradient runs along this part's own bounding-box diagonal, so each part is shaded on its
    // own. Its top-left corner takes the lightest stop and its bottom-right the darkest. shade
    // scales all three stops, so parts given less than 1, such as Virgo's back hair at 0.78, read
    // as lying behind.
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, scaled(kLight, shade));
    g.setColorAt(0.5, scaled(kBase, shade));
    g.setColorAt(1.0, scaled(kDark, shade));
    p.fillPath(path, g);
    // An edge of 0 or less skips the rim. The rim is stroked after the fill, so it lies on top of
    // it, half inside the outline and half outside.
    if (edge > 0)
        p.strokePath(path, QPen(kEdge, edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Strokes the path's line only and leaves its inside unfilled. The round caps end open strokes,
// such as mouths and ridges, in rounded tips.
void ink(QPainter &p, const QPainterPath &path, double width = 1.8, const QColor &c = kLine)
{
    p.strokePath(path, QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A flat fill with no rim, used for closed details such as eyes, pupils and nostrils.
void inkFill(QPainter &p, const QPainterPath &path, const QColor &c = kLine)
{
    p.fillPath(path, c);
}

// Turns a centre line into the outline of a stroke of the given width, so copper can shade and rim
// it like any solid part. simplified() merges the stroke's overlapping pieces into one outline, so
// the rim follows the outside rather than crossing the joins.
QPainterPath stroked(const QPainterPath &centre, double width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(centre).simplified();
}

// A ribbon along a centre line whose width varies with t in [0, 1].
QPainterPath band(const QPainterPath &centre, const std::function<double(double)> &width, int n = 90)
{
    // Takes n + 1 samples at fractions of the path's length. At each one it sets a point width(t)
    // / 2 to either side along the normal. The left edge is walked forwards and the right edge
    // backwards, which closes one outline around the line.
    QList<QPointF> left, right;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        // The tangent is a central difference over ±0.5 / n (±0.0056 for n = 90). At t = 0 and t =
        // 1 the clamps make it one-sided, so the ends still get a direction.
        const double dt = 0.5 / n;
        const QPointF d = centre.pointAtPercent(std::min(1.0, t + dt))
                          - centre.pointAtPercent(std::max(0.0, t - dt));
        double len = std::hypot(d.x(), d.y());
        // When both samples land on the same point, for example on a path of zero length, the
        // division is kept finite. The normal is then near zero, so both edges fall on the centre
        // line.
        if (len < 1e-9)
            len = 1;
        // This rotates the unit tangent (dx, dy) by 90° to give (−dy, dx), the direction the
        // band's width is measured along.
        const QPointF nrm(-d.y() / len, d.x() / len);
        const QPointF c = centre.pointAtPercent(t);
        const double w = width(t) / 2;
        left << c + nrm * w;
        right << c - nrm * w;
    }
    QPainterPath path(left.first());
    for (int i = 1; i < left.size(); ++i)
        path.lineTo(left[i]);
    for (int i = int(right.size()) - 1; i >= 0; --i)
        path.lineTo(right[i]);
    path.closeSubpath();
    return path;
}

// A straight-line width. taper(17, 2), as used for Taurus, gives 17 at the root, 9.5 halfway and 2
// at the tip.
std::function<double(double)> taper(double w0, double w1)
{
    return [=](double t) { return w0 + (w1 - w0) * t; };
}

// Cross-section line of a band at t, used for horn ridges and segment marks.
QPainterPath across(const QPainterPath &centre, const std::function<double(double)> &width,
                    double t, double inset = 0.85)
{
    // This finds the tangent at t from a fixed step of 0.004 and draws a line across the band.
    // inset shortens the line so its round caps stay inside the copper rim. Example: Taurus's horn
    // at t = 0.12 is 17 − 15 × 0.12 = 15.2 wide, so the mark reaches 7.6 × 0.85 ≈ 6.46 to each
    // side.
    const double dt = 0.004;
    const QPointF d = centre.pointAtPercent(std::min(1.0, t + dt))
                      - centre.pointAtPercent(std::max(0.0, t - dt));
    // The same guard against a zero-length tangent as in band, applied by a lower bound instead of
    // a reset.
    const double len = std::max(1e-9, std::hypot(d.x(), d.y()));
    const QPointF nrm(-d.y() / len, d.x() / len);
    const QPointF c = centre.pointAtPercent(t);
    const double w = width(t) / 2 * inset;
    QPainterPath l(c + nrm * w);
    l.lineTo(c - nrm * w);
    return l;
}

// Maps x to 200 − x, a reflection about x = 100, the centre of the 200-unit sign canvas. Aries's
// horn centred at x = 54 lands at 146. The icon, laid out on 256 units, does not use it.
QPainterPath mirrored(const QPainterPath &p)
{
    return QTransform(-1, 0, 0, 1, 200, 0).map(p);
}

// The shape plus its mirror image about the vertical centre line.
QPainterPath pair(const QPainterPath &p)
{
    // The copy keeps p's fill rule, even-odd unless set otherwise. So wherever a shape and its
    // mirror overlap, the overlap counts twice and is left unfilled.
    QPainterPath r = p;
    r.addPath(mirrored(p));
    return r;
}

// The ellipse is built around the origin, turned by angleDeg about its own centre and then moved
// to c. Because y points down, positive angles turn it clockwise on screen.
QPainterPath ellipse(QPointF c, double rx, double ry, double angleDeg = 0)
{
    QPainterPath e;
    e.addEllipse(QPointF(0, 0), rx, ry);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angleDeg);
    return t.map(e);
}

// Makes 2 × points corners that alternate between the outer and inner radius, each 180 / points
// degrees apart. With the default −90 the first outer corner points straight up. Five points step
// by 36°; Libra's four-point star steps by 45°.
QPainterPath star(QPointF c, double rOut, double rIn, int points, double rotDeg = -90)
{
    QPainterPath s;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = (rotDeg + i * 180.0 / points) * kPi / 180;
        const double r = (i % 2) ? rIn : rOut;
        const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

// Claw with an open jaw, pointing along angleDeg (0 = up).
QPainterPath claw(QPointF c, double size, double angleDeg, bool flip = false)
{
    // The claw is laid out in units of size around the origin, pointing up. The curves run out to
    // two tips, at (−0.15, −1.15) and (0.45, −0.9) times size, with the notch at (0, −0.05)
    // between them forming the open jaw.
    QPainterPath body;
    body.moveTo(0, size);
    body.cubicTo(-size * 0.95, size * 0.9, -size * 0.9, -size * 0.55, -size * 0.15, -size * 1.15);
    body.cubicTo(-size * 0.35, -size * 0.5, -size * 0.2, -size * 0.2, 0, -size * 0.05);
    body.cubicTo(size * 0.2, -size * 0.25, size * 0.35, -size * 0.45, size * 0.45, -size * 0.9);
    body.cubicTo(size * 0.85, -size * 0.4, size * 0.85, size * 0.8, 0, size);
    body.closeSubpath();
    // The transform applies the calls in reverse: flip mirrors the claw in its own frame first,
    // then it is turned by angleDeg clockwise, then moved to c. Cancer's claw, flipped and turned
    // 12°, leans outward; Scorpio's at 160° points almost straight down.
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angleDeg);
    if (flip)
        t.scale(-1, 1);
    return t.map(body);
}

void background(QPainter &p)
{
    // The focal point (92, 78) sits up and to the left of the centre (96, 86), so the glow is
    // off-centre. The corner (200, 200) is about 154 units from the centre, past the radius of
    // 130, so the corners take the flat outer colour.
    QRadialGradient g(QPointF(96, 86), 130, QPointF(92, 78));
    g.setColorAt(0.0, kBgInner);
    g.setColorAt(1.0, kBgOuter);
    p.fillRect(QRectF(0, 0, 200, 200), g);
}

// Drawn after each sign, so the ring lies over anything that reaches the rim. The outer stroke of
// 2.6 covers radius 91.7 to 94.3, which stays inside the 200-unit canvas.
void borderRing(QPainter &p)
{
    QPainterPath outer;
    outer.addEllipse(QPointF(100, 100), 93, 93);
    QLinearGradient g(QPointF(10, 10), QPointF(190, 190));
    g.setColorAt(0.0, kLight);
    g.setColorAt(0.5, kBase);
    g.setColorAt(1.0, kDark);
    p.strokePath(outer, QPen(QBrush(g), 2.6));
    QPainterPath inner;
    inner.addEllipse(QPointF(100, 100), 88, 88);
    p.strokePath(inner, QPen(scaled(kDark, 0.95), 0.9));
}

// ---------------------------------------------------------------- signs

QPainterPath spiralHorn(QPointF c, double r0, double r1, double a0, double a1, double w0, double w1,
                        QList<QPainterPath> *ridges)
{
    // Over n + 1 samples, the angle, the radius from c and the width all move in a straight line
    // from their start to their end values. The outer and inner edges lie at r ± w along the same
    // ray from c.
    const int n = 160;
    QList<QPointF> outer, inner;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double a = (a0 + (a1 - a0) * t) * kPi / 180;
        // For Aries the angle runs from −48 to −530, more than a full turn, while the radius
        // shrinks from 40 to 7, so the horn curls inward. At t = 0.5 the angle is −289°, the
        // radius 23.5 and the half-width 6.75.
        const double r = r0 + (r1 - r0) * t;
        const double w = (w0 + (w1 - w0) * t) / 2;
        const QPointF dir(std::cos(a), std::sin(a));
        outer << c + dir * (r + w);
        inner << c + dir * (r - w);
        // Ridges fall on i = 9, 18, … 144, sixteen in all, which keeps them clear of both ends.
        // Each spans 80% of the width, so it stays inside the outline. With a null list, no ridges
        // are made.
        if (ridges && i > 6 && i < n - 8 && i % 9 == 0) {
            QPainterPath l(c + dir * (r + w * 0.8));
            l.lineTo(c + dir * (r - w * 0.8));
            *ridges << l;
        }
    }
    // The control point of the tip's curve lies w1 beyond the tip's centre, in the direction a1 −
    // 90°. That is the direction the horn is heading while its angle falls, as it does for Aries,
    // so the end bulges past the last sample instead of being cut square.
    QPainterPath path(outer.first());
    for (int i = 1; i < outer.size(); ++i)
        path.lineTo(outer[i]);
    // rounded tip
    path.quadTo(c + QPointF(std::cos(a1 * kPi / 180), std::sin(a1 * kPi / 180)) * r1
                    + QPointF(std::cos((a1 - 90) * kPi / 180), std::sin((a1 - 90) * kPi / 180)) * w1,
                inner.last());
    // The loop starts at the second-last inner point, because the tip's curve already ends on the
    // last one.
    for (int i = int(inner.size()) - 2; i >= 0; --i)
        path.lineTo(inner[i]);
    path.closeSubpath();
    return path;
}

// The horns go first, so the head painted after them covers their roots. The same shape is drawn
// at x = 54 and, mirrored, at x = 146.
void drawAries(QPainter &p)
{
    QList<QPainterPath> ridges;
    const QPainterPath horn = spiralHorn(QPointF(54, 96), 40, 7, -48, -530, 21, 6, &ridges);
    copper(p, horn);
    copper(p, mirrored(horn));
    for (const QPainterPath &r : ridges) {
        ink(p, r, 1.3, kEdge);
        ink(p, mirrored(r), 1.3, kEdge);
    }

    QPainterPath head;
    head.moveTo(100, 58);
    head.cubicTo(121, 58, 128, 72, 126, 88);
    head.cubicTo(124, 108, 116, 128, 115, 146);
    head.cubicTo(113, 162, 87, 162, 85, 146);
    head.cubicTo(84, 128, 76, 108, 74, 88);
    head.cubicTo(72, 72, 79, 58, 100, 58);
    copper(p, head, 1.05);

    // woolly forehead: rows of small scallops
    QPainterPath wool;
    // Row 0 at y = 68 has five scallops, row 1 at y = 75 has four and row 2 at y = 82 has three.
    // Each scallop is 6.5 wide, and each row is centred on x = 100: row 0 runs from 83.75 to
    // 116.25. Each scallop's curve dips toward y + 5.
    for (int row = 0; row < 3; ++row) {
        const double y = 68 + row * 7;
        const int n = 5 - row;
        const double w = 6.5;
        double x = 100 - n * w / 2;
        wool.moveTo(x, y);
        for (int i = 0; i < n; ++i, x += w)
            wool.quadTo(x + w / 2, y + 5, x + w, y);
    }
    ink(p, wool, 1.3, kEdge);

    // eyes
    QPainterPath eye;
    eye.moveTo(80, 99);
    eye.quadTo(87, 92, 93, 99);
    eye.quadTo(87, 103, 80, 99);
    inkFill(p, pair(eye));
    // nose bridge and muzzle
    QPainterPath bridge;
    bridge.moveTo(94, 108);
    bridge.quadTo(92, 126, 93, 138);
    ink(p, pair(bridge), 1.4, kEdge);
    QPainterPath nostril;
    nostril.moveTo(92, 142);
    nostril.quadTo(95, 148, 99, 145);
    ink(p, pair(nostril), 2.0);
    QPainterPath mouth;
    mouth.moveTo(93, 153);
    mouth.quadTo(100, 157, 107, 153);
    ink(p, mouth, 1.6);
}

// Draws back to front: horns, ears, head, forelock, eyes, muzzle, nostrils and mouth. Each part
// covers the roots of the ones before it.
void drawTaurus(QPainter &p)
{
    // horns rise from the crown, sweep outward and turn up
    QPainterPath hc;
    hc.moveTo(118, 80);
    hc.cubicTo(146, 84, 166, 76, 160, 42);
    const auto hw = taper(17, 2);
    const QPainterPath horn = band(hc, hw);
    copper(p, pair(horn), 1.12);
    // The ridges sit only near the horn's wide root, where 17 − 15t is still about 14 to 15 units
    // across.
    for (double t : {0.12, 0.2}) {
        ink(p, across(hc, hw, t), 1.2, kEdge);
        ink(p, mirrored(across(hc, hw, t)), 1.2, kEdge);
    }

    const QPainterPath ear = ellipse(QPointF(146, 104), 16, 7.5, 18);
    copper(p, pair(ear), 0.9);
    // A narrower ellipse with the same tilt, drawn as a dark line inside each ear.
    ink(p, pair(ellipse(QPointF(147, 104.5), 9, 3, 18)), 1.6, kEdge);

    QPainterPath head;
    head.moveTo(100, 70);
    head.cubicTo(126, 70, 138, 80, 136, 98);
    head.cubicTo(134, 116, 124, 126, 124, 140);
    head.cubicTo(124, 164, 114, 170, 100, 170);
    head.cubicTo(86, 170, 76, 164, 76, 140);
    head.cubicTo(76, 126, 66, 116, 64, 98);
    head.cubicTo(62, 80, 74, 70, 100, 70);
    copper(p, head);

    // forelock
    QPainterPath tuft;
    tuft.moveTo(86, 74);
    tuft.quadTo(92, 86, 100, 84);
    tuft.quadTo(108, 86, 114, 74);
    ink(p, tuft, 1.5, kEdge);
    QPainterPath tuft2;
    tuft2.moveTo(94, 76);
    tuft2.quadTo(100, 92, 106, 76);
    ink(p, tuft2, 1.3, kEdge);

    QPainterPath eye;
    eye.moveTo(76, 104);
    eye.quadTo(83, 97, 90, 104);
    eye.quadTo(83, 108, 76, 104);
    inkFill(p, pair(eye));

    QPainterPath muzzle = ellipse(QPointF(100, 151), 24, 17);
    copper(p, muzzle, 1.12);
    // The nostril is tilted −20° at x = 90. Its mirror at x = 110 is tilted the opposite way, so
    // the two splay apart.
    inkFill(p, pair(ellipse(QPointF(90, 150), 4.5, 6.5, -20)));
    QPainterPath mouth;
    mouth.moveTo(90, 162);
    mouth.quadTo(100, 166, 110, 162);
    ink(p, mouth, 1.5);
}

void drawGemini(QPainter &p)
{
    // Draws one figure centred on cx. The two calls at 70 and 130 are symmetric about x = 100. s
    // is +1 for the left figure, so cx − s × 14 puts the hanging arm on the side away from the
    // centre, and it is drawn before the robe so the robe covers the shoulder.
    auto figure = [&](double cx, bool left) {
        const double s = left ? 1 : -1; // inner side is +s
        // outer arm hangs by the robe
        QPainterPath arm;
        arm.moveTo(cx - s * 14, 88);
        arm.quadTo(cx - s * 24, 108, cx - s * 25, 128);
        copper(p, stroked(arm, 8.5), 0.95);

        QPainterPath robe;
        robe.moveTo(cx - 5, 76);
        robe.lineTo(cx + 5, 76);
        robe.cubicTo(cx + 12, 80, cx + 17, 82, cx + 17, 92);
        robe.cubicTo(cx + 17, 112, cx + 22, 140, cx + 23, 162);
        robe.quadTo(cx, 168, cx - 23, 162);
        robe.cubicTo(cx - 22, 140, cx - 17, 112, cx - 17, 92);
        robe.cubicTo(cx - 17, 82, cx - 12, 80, cx - 5, 76);
        robe.closeSubpath();
        copper(p, robe);
        QPainterPath belt;
        belt.moveTo(cx - 16, 114);
        belt.quadTo(cx, 118, cx + 16, 114);
        ink(p, belt, 1.6, kEdge);
        QPainterPath fold;
        fold.moveTo(cx + s * 4, 120);
        fold.quadTo(cx + s * 6, 140, cx + s * 5, 162);
        ink(p, fold, 1.2, kEdge);

        copper(p, ellipse(QPointF(cx, 62), 12.5, 13.5), 1.08);
        // The star above each head is drawn with a thinner rim of 1.0, so its small points stay
        // sharp.
        copper(p, star(QPointF(cx, 33), 8, 3.4, 5), 1.15, 1.0);
    };
    figure(70, true);
    figure(130, false);

    // joined inner hands
    QPainterPath arms;
    // The joined arms are drawn after both figures, so they lie over both robes. They meet at
    // (100, 110), where the hands ellipse covers the join.
    arms.moveTo(83, 88);
    arms.quadTo(90, 106, 100, 110);
    arms.quadTo(110, 106, 117, 88);
    copper(p, stroked(arms, 8.5), 0.95);
    copper(p, ellipse(QPointF(100, 111), 6, 5.5), 1.08);
}

void drawCancer(QPainter &p)
{
    // legs, three a side, bent at the knee
    for (int i = 0; i < 3; ++i) {
        QPainterPath leg;
        const double knee[3][2] = {{148, 104}, {153, 118}, {150, 133}};
        const double foot[3][2] = {{167, 118}, {167, 138}, {159, 156}};
        leg.moveTo(128, 116 + i * 9);
        leg.lineTo(knee[i][0], knee[i][1]);
        leg.lineTo(foot[i][0], foot[i][1]);
        copper(p, pair(stroked(leg, 6.5)), 0.92);
    }
    // arms up to the claws
    QPainterPath arm;
    arm.moveTo(120, 104);
    arm.lineTo(144, 88);
    arm.lineTo(146, 72);
    copper(p, pair(stroked(arm, 9)), 0.95);
    // The claw is flipped and turned 12°, then mirrored to the other side by pair.
    copper(p, pair(claw(QPointF(146, 56), 22, 12, true)), 1.08);

    // eyes on stalks
    QPainterPath stalk;
    stalk.moveTo(92, 96);
    stalk.lineTo(88, 80);
    copper(p, pair(stroked(stalk, 3.5)));
    copper(p, pair(ellipse(QPointF(88, 78), 4.5, 4.5)), 1.1);
    inkFill(p, pair(ellipse(QPointF(88, 77), 1.8, 1.8)));

    QPainterPath shell;
    shell.moveTo(100, 94);
    shell.cubicTo(130, 94, 144, 104, 144, 118);
    shell.cubicTo(144, 136, 124, 146, 100, 146);
    shell.cubicTo(76, 146, 56, 136, 56, 118);
    shell.cubicTo(56, 104, 70, 94, 100, 94);
    copper(p, shell);
    QPainterPath marks;
    marks.moveTo(80, 112);
    marks.quadTo(100, 104, 120, 112);
    ink(p, marks, 1.5, kEdge);
    QPainterPath marks2;
    marks2.moveTo(86, 126);
    marks2.quadTo(100, 120, 114, 126);
    ink(p, marks2, 1.5, kEdge);
    QPainterPath mouth;
    mouth.moveTo(94, 100);
    mouth.quadTo(100, 103, 106, 100);
    ink(p, mouth, 1.5, kEdge);
}

void drawLeo(QPainter &p)
{
    // The mane is fifteen lobes between valleys at radius 58. It starts from the top valley (i =
    // 0), and i = 15 closes it at the same point, 360° on.
    const QPointF c(100, 102);
    const int lobes = 15;
    const double rIn = 58, rOut = 80;
    QPainterPath mane;
    QList<QPainterPath> strands;
    for (int i = 0; i <= lobes; ++i) {
        const double a = (-90 + i * 360.0 / lobes) * kPi / 180;
        const QPointF valley = c + QPointF(std::cos(a), std::sin(a)) * rIn;
        if (i == 0) {
            mane.moveTo(valley);
            continue;
        }
        const double am = (-90 + (i - 0.5) * 360.0 / lobes) * kPi / 180;
        // Each lobe's control point sits at radius 94, pushed 0.16 rad (about 9°) clockwise past
        // the lobe's middle, so every lobe leans the same way.
        const double ap = am + 0.16; // lobes swirl slightly
        mane.quadTo(c + QPointF(std::cos(ap), std::sin(ap)) * (rOut + 14), valley);
        // Each strand starts at radius 48, which the face drawn later covers. It curves 0.13 rad
        // around to radius 76, just inside the lobes' outer reach.
        QPainterPath s(c + QPointF(std::cos(am), std::sin(am)) * (rIn - 10));
        s.quadTo(c + QPointF(std::cos(am + 0.06), std::sin(am + 0.06)) * (rIn + 6),
                 c + QPointF(std::cos(am + 0.13), std::sin(am + 0.13)) * (rOut - 4));
        strands << s;
    }
    mane.closeSubpath();
    // This disc of radius 60 reaches 2 units past the valleys, so it covers the inner edge of the
    // lobes. The fill rule is set to winding before simplified() flattens the lobes and disc into
    // one outline for copper.
    mane.addEllipse(c, rIn + 2, rIn + 2);
    mane.setFillRule(Qt::WindingFill);
    copper(p, mane.simplified(), 0.88);
    for (const QPainterPath &s : strands)
        ink(p, s, 1.4, kEdge);

    // The ears are drawn before the face, so the face covers their lower halves.
    copper(p, pair(ellipse(QPointF(70, 64), 11, 11)), 0.95);
    inkFill(p, pair(ellipse(QPointF(70, 64), 5, 5)), kEdge);

    QPainterPath face;
    face.moveTo(100, 60);
    face.cubicTo(126, 60, 138, 76, 138, 98);
    face.cubicTo(138, 122, 122, 146, 100, 148);
    face.cubicTo(78, 146, 62, 122, 62, 98);
    face.cubicTo(62, 76, 74, 60, 100, 60);
    copper(p, face, 1.1);

    QPainterPath eye;
    eye.moveTo(76, 94);
    eye.quadTo(84, 87, 92, 95);
    eye.quadTo(83, 99, 76, 94);
    inkFill(p, pair(eye));
    QPainterPath brow;
    brow.moveTo(76, 86);
    brow.quadTo(86, 80, 94, 86);
    ink(p, pair(brow), 1.4, kEdge);

    QPainterPath bridge;
    bridge.moveTo(93, 96);
    bridge.quadTo(92, 108, 92, 114);
    ink(p, pair(bridge), 1.3, kEdge);
    QPainterPath nose;
    nose.moveTo(89, 113);
    nose.lineTo(111, 113);
    nose.quadTo(106, 124, 100, 125);
    nose.quadTo(94, 124, 89, 113);
    inkFill(p, nose);
    QPainterPath mouth;
    mouth.moveTo(100, 125);
    mouth.lineTo(100, 131);
    mouth.quadTo(93, 139, 85, 133);
    mouth.moveTo(100, 131);
    mouth.quadTo(107, 139, 115, 133);
    ink(p, mouth, 1.8);
    // Three whisker dots on each side, stepping down and outward: (82, 121), (80, 126) and (78,
    // 131), mirrored to x = 118, 120 and 122.
    for (int i = 0; i < 3; ++i) {
        inkFill(p, pair(ellipse(QPointF(82 - i * 2, 121 + i * 5), 1.3, 1.3)), kEdge);
    }
}

// Draws back to front: back hair, left arm, gown, wheat, right arm and hand, head, front hair,
// face. The hand is drawn after the stalk so it appears to grip it.
void drawVirgo(QPainter &p)
{
    // long hair falling behind the shoulders
    QPainterPath backHair;
    backHair.moveTo(100, 44);
    backHair.cubicTo(122, 44, 126, 64, 124, 84);
    backHair.cubicTo(122, 100, 126, 112, 122, 126);
    backHair.quadTo(100, 120, 78, 126);
    backHair.cubicTo(74, 112, 78, 100, 76, 84);
    backHair.cubicTo(74, 64, 78, 44, 100, 44);
    copper(p, backHair, 0.78);

    // left arm rests by the gown
    QPainterPath larm;
    larm.moveTo(84, 90);
    larm.quadTo(76, 108, 79, 130);
    copper(p, stroked(larm, 8), 0.95);

    QPainterPath gown;
    gown.moveTo(95, 76);
    gown.lineTo(105, 76);
    gown.cubicTo(114, 80, 119, 84, 118, 94);
    gown.cubicTo(115, 104, 112, 112, 113, 120);
    gown.cubicTo(118, 140, 126, 158, 132, 172);
    gown.quadTo(100, 180, 68, 172);
    gown.cubicTo(74, 158, 82, 140, 87, 120);
    gown.cubicTo(88, 112, 85, 104, 82, 94);
    gown.cubicTo(81, 84, 86, 80, 95, 76);
    gown.closeSubpath();
    copper(p, gown);
    QPainterPath sash;
    sash.moveTo(87, 118);
    sash.quadTo(100, 123, 113, 118);
    ink(p, sash, 1.6, kEdge);
    QPainterPath fold;
    fold.moveTo(96, 124);
    fold.quadTo(93, 150, 90, 174);
    fold.moveTo(106, 124);
    fold.quadTo(110, 150, 114, 174);
    ink(p, fold, 1.1, kEdge);

    // wheat ear, stalk first so the hand grips it
    QPainterPath stalk;
    stalk.moveTo(136, 170);
    stalk.quadTo(140, 110, 146, 50);
    copper(p, stroked(stalk, 3.2), 1.1, 0.8);
    // Six pairs of grains sit at t = 0.66 to 0.935, in steps of 0.055 of the stalk's length. The
    // left grain is tilted −32° and the right one 38°, and each grain has a light awn angled
    // upward.
    for (int i = 0; i < 6; ++i) {
        const double t = 0.66 + i * 0.055;
        const QPointF at = stalk.pointAtPercent(t);
        copper(p, ellipse(at + QPointF(-4.2, 0), 3.2, 6, -32), 1.15, 1.0);
        copper(p, ellipse(at + QPointF(4.6, -1.5), 3.2, 6, 38), 1.15, 1.0);
        QPainterPath awn(at + QPointF(-6, -5));
        awn.lineTo(at + QPointF(-13, -14));
        awn.moveTo(at + QPointF(7, -6));
        awn.lineTo(at + QPointF(15, -14));
        ink(p, awn, 0.9, kLight);
    }
    // A single grain at 0.995 caps the top of the ear, just short of the stalk's end.
    copper(p, ellipse(stalk.pointAtPercent(0.995) + QPointF(0, -3), 2.6, 6, 8), 1.15, 1.0);

    QPainterPath rarm;
    rarm.moveTo(116, 90);
    rarm.quadTo(128, 106, 140, 108);
    copper(p, stroked(rarm, 8), 0.95);
    copper(p, ellipse(QPointF(140, 107), 5.5, 5), 1.08);

    copper(p, ellipse(QPointF(100, 60), 11.5, 13.5), 1.12);
    // hair framing the face and falling over the shoulders
    QPainterPath front;
    front.moveTo(100, 45);
    front.cubicTo(118, 45, 124, 58, 120, 74);
    front.cubicTo(118, 88, 122, 98, 120, 112);
    front.cubicTo(114, 100, 112, 86, 112, 72);
    front.cubicTo(112, 62, 108, 54, 100, 52);
    front.cubicTo(92, 54, 88, 62, 88, 72);
    front.cubicTo(88, 86, 86, 100, 80, 112);
    front.cubicTo(78, 98, 82, 88, 80, 74);
    front.cubicTo(76, 58, 82, 45, 100, 45);
    front.closeSubpath();
    copper(p, front, 0.85);
    QPainterPath part;
    part.moveTo(100, 46);
    part.lineTo(100, 52);
    ink(p, part, 1.2, kEdge);

    QPainterPath eyes;
    eyes.moveTo(93, 61);
    eyes.quadTo(96, 63, 98, 61);
    ink(p, pair(eyes), 1.3);
    QPainterPath lips;
    lips.moveTo(97, 68);
    lips.quadTo(100, 70, 103, 68);
    ink(p, lips, 1.2, kEdge);
}

void drawLibra(QPainter &p)
{
    // chains first, so pans and beam sit over them
    QPainterPath chains;
    // Each pan hangs by three lines from a hook at (cx, 68) to its rim at y = 124: out to cx − 19,
    // straight down, and out to cx + 19.
    for (double cx : {50.0, 150.0}) {
        chains.moveTo(cx, 68);
        chains.lineTo(cx - 19, 124);
        chains.moveTo(cx, 68);
        chains.lineTo(cx + 19, 124);
        chains.moveTo(cx, 68);
        chains.lineTo(cx, 124);
    }
    ink(p, chains, 1.5, kBase);

    QPainterPath pillar;
    pillar.moveTo(96, 66);
    pillar.lineTo(104, 66);
    pillar.lineTo(106, 160);
    pillar.lineTo(94, 160);
    pillar.closeSubpath();
    copper(p, pillar);
    QPainterPath base;
    base.moveTo(92, 158);
    base.lineTo(108, 158);
    base.quadTo(112, 166, 124, 168);
    base.lineTo(126, 176);
    base.lineTo(74, 176);
    base.lineTo(76, 168);
    base.quadTo(88, 166, 92, 158);
    base.closeSubpath();
    copper(p, base);

    QPainterPath beam;
    beam.moveTo(48, 64);
    // With its control point at y = 58 and both ends at 64, the beam's curve peaks at y = (64 + 2
    // × 58 + 64) / 4 = 61. The pivot disc at (100, 62) covers that point.
    beam.quadTo(100, 58, 152, 64);
    copper(p, stroked(beam, 6));
    copper(p, ellipse(QPointF(100, 62), 8, 8), 1.1);
    copper(p, star(QPointF(100, 43), 8, 3.5, 4), 1.15, 1.0);
    QPainterPath stem;
    stem.moveTo(100, 50);
    stem.lineTo(100, 54);
    copper(p, stroked(stem, 3));
    // These knobs cap the beam's ends at x = 48 and 152, close to the hooks at 50 and 150.
    for (double cx : {48.0, 152.0})
        copper(p, ellipse(QPointF(cx, 66), 4, 4), 1.1);

    for (double cx : {50.0, 150.0}) {
        QPainterPath pan;
        pan.moveTo(cx - 24, 124);
        pan.lineTo(cx + 24, 124);
        pan.cubicTo(cx + 22, 140, cx + 10, 146, cx, 146);
        pan.cubicTo(cx - 10, 146, cx - 22, 140, cx - 24, 124);
        pan.closeSubpath();
        copper(p, pan);
        QPainterPath rim;
        rim.moveTo(cx - 21, 129);
        rim.quadTo(cx, 132, cx + 21, 129);
        ink(p, rim, 1.2, kEdge);
    }
}

void drawScorpio(QPainter &p)
{
    // seen from above, head down, tail arched over the back
    const double legs[4][6] = {
        {112, 134, 134, 136, 144, 150},
        {114, 126, 140, 122, 154, 132},
        {115, 118, 142, 108, 156, 112},
        {114, 110, 138, 94, 150, 88},
    };
    for (const auto &l : legs) {
        QPainterPath leg;
        leg.moveTo(l[0], l[1]);
        leg.lineTo(l[2], l[3]);
        leg.lineTo(l[4], l[5]);
        copper(p, pair(stroked(leg, 4.4)), 0.9);
    }
    QPainterPath arm;
    arm.moveTo(106, 142);
    arm.lineTo(126, 146);
    arm.lineTo(134, 156);
    copper(p, pair(stroked(arm, 7.5)), 0.95);
    copper(p, pair(claw(QPointF(137, 166), 13, 160)), 1.08);

    // The tail starts at (100, 90), within the body ellipse (y 83 to 133) drawn later, so its root
    // is hidden. It arches up to y ≈ 32 and ends at (148, 70).
    QPainterPath tail;
    tail.moveTo(100, 90);
    tail.cubicTo(98, 56, 108, 32, 132, 32);
    tail.cubicTo(154, 32, 162, 54, 148, 70);
    const auto tw = taper(14, 8.5);
    copper(p, band(tail, tw), 1.05);
    // Five marks at t = 0.28, 0.44, 0.60, 0.76 and 0.92, each with an inset of 0.95 so it spans
    // almost the full width.
    for (int i = 1; i <= 5; ++i)
        ink(p, across(tail, tw, 0.12 + i * 0.16, 0.95), 1.6, kEdge);

    // venom bulb and hooked sting at the tip
    const QPointF end = tail.pointAtPercent(1.0);
    QPainterPath sting;
    sting.moveTo(end + QPointF(-4, 4));
    sting.quadTo(end + QPointF(-12, 18), end + QPointF(-26, 14));
    sting.quadTo(end + QPointF(-14, 8), end + QPointF(-8, -2));
    sting.closeSubpath();
    copper(p, sting, 1.12);
    copper(p, ellipse(end + QPointF(-3, 2), 8, 6.5, 40), 1.1);

    copper(p, ellipse(QPointF(100, 108), 18, 25));
    for (int i = 0; i < 4; ++i) {
        const double y = 93 + i * 9;
        // The half-length shrinks away from the middle marks: i = 0 and 3 give 15.5 − 3.3 = 12.2,
        // and i = 1 and 2 give 14.4, following the ellipse's narrowing.
        const double half = 15.5 - std::abs(i - 1.5) * 2.2;
        QPainterPath seg;
        seg.moveTo(100 - half, y);
        seg.quadTo(100, y + 3, 100 + half, y);
        ink(p, seg, 1.3, kEdge);
    }
    copper(p, ellipse(QPointF(100, 138), 15, 12), 1.08);
    inkFill(p, pair(ellipse(QPointF(96, 142), 1.8, 1.8)));
}

void drawSagittarius(QPainter &p)
{
    // save() and restore() keep the rotation to this sign. In the turned frame the arrow runs
    // along +x, and −45° turns that toward the top right of the picture.
    p.save();
    p.translate(100, 100);
    p.rotate(-45);

    // bow string drawn back to the nock
    QPainterPath string;
    // The string goes from the bow's tips back to the nock at (−48, 0). It is drawn first, so the
    // bow covers its ends.
    string.moveTo(-12, -64);
    string.lineTo(-48, 0);
    string.lineTo(-12, 64);
    ink(p, string, 1.3, kLight);

    QPainterPath bowLine;
    bowLine.moveTo(-12, -64);
    bowLine.cubicTo(0, -62, 24, -40, 24, -8);
    bowLine.lineTo(24, 8);
    bowLine.cubicTo(24, 40, 0, 62, -12, 64);
    // The width is 2.6 at both tips and rises to 9.0 at the grip, where sin(π × 0.5) = 1.
    const auto bw = [](double t) { return 2.6 + 6.4 * std::sin(kPi * t); };
    copper(p, band(bowLine, bw));
    // grip wrapping
    QPainterPath grip;
    grip.moveTo(20, -9);
    grip.lineTo(28, -9);
    grip.moveTo(20, 9);
    grip.lineTo(28, 9);
    ink(p, grip, 1.4, kEdge);
    for (double y : {-64.0, 64.0})
        copper(p, ellipse(QPointF(-12, y), 2.8, 2.8), 1.1, 0.9);

    QPainterPath shaft;
    shaft.moveTo(-50, 0);
    shaft.lineTo(64, 0);
    copper(p, stroked(shaft, 3.6), 1.1, 0.9);

    QPainterPath head;
    head.moveTo(80, 0);
    head.lineTo(60, -9);
    head.lineTo(64, 0);
    head.lineTo(60, 9);
    head.closeSubpath();
    copper(p, head, 1.12);

    QPainterPath fletch;
    fletch.moveTo(-50, -1.5);
    fletch.lineTo(-56, -11);
    fletch.lineTo(-36, -11);
    fletch.lineTo(-28, -1.5);
    fletch.closeSubpath();
    fletch.moveTo(-50, 1.5);
    fletch.lineTo(-56, 11);
    fletch.lineTo(-36, 11);
    fletch.lineTo(-28, 1.5);
    fletch.closeSubpath();
    copper(p, fletch, 0.95);
    QPainterPath barbs;
    for (int i = 0; i < 3; ++i) {
        // Barbs at x = −48, −42 and −36 slant back toward the tail on both sides of the shaft.
        const double x = -48 + i * 6;
        barbs.moveTo(x, -2);
        barbs.lineTo(x - 4, -9);
        barbs.moveTo(x, 2);
        barbs.lineTo(x - 4, 9);
    }
    ink(p, barbs, 1.0, kEdge);
    p.restore();

}

void drawCapricorn(QPainter &p)
{
    QPainterPath hc;
    hc.moveTo(108, 72);
    hc.cubicTo(110, 44, 124, 28, 146, 28);
    hc.cubicTo(160, 28, 166, 38, 162, 50);
    const auto hw = taper(15, 2.5);
    const QPainterPath horn = band(hc, hw);
    copper(p, pair(horn), 1.0);
    // Nine ridges at t = 0.135 to 0.735, in steps of 0.075, are drawn on both horns.
    for (int i = 1; i <= 9; ++i) {
        const double t = 0.06 + i * 0.075;
        ink(p, across(hc, hw, t), 1.2, kEdge);
        ink(p, mirrored(across(hc, hw, t)), 1.2, kEdge);
    }

    const QPainterPath ear = ellipse(QPointF(136, 96), 17, 6.5, 28);
    copper(p, pair(ear), 0.9);
    ink(p, pair(ellipse(QPointF(137, 96.5), 10, 2.4, 28)), 1.4, kEdge);

    // The beard is drawn before the head. Its top at y = 146 lies above the head's chin at about y
    // = 155, so the join is covered.
    QPainterPath beard;
    beard.moveTo(91, 146);
    beard.cubicTo(90, 162, 94, 174, 100, 186);
    beard.cubicTo(106, 174, 110, 162, 109, 146);
    beard.closeSubpath();
    copper(p, beard, 0.8);
    QPainterPath hairs;
    hairs.moveTo(97, 156);
    hairs.quadTo(98, 170, 100, 180);
    hairs.moveTo(103, 156);
    hairs.quadTo(102, 168, 101, 176);
    ink(p, hairs, 1.0, kEdge);

    QPainterPath head;
    head.moveTo(100, 62);
    head.cubicTo(118, 62, 124, 74, 122, 90);
    head.cubicTo(120, 110, 112, 128, 111, 144);
    head.cubicTo(110, 158, 90, 158, 89, 144);
    head.cubicTo(88, 128, 80, 110, 78, 90);
    head.cubicTo(76, 74, 82, 62, 100, 62);
    copper(p, head, 1.08);

    QPainterPath eye;
    eye.moveTo(81, 96);
    eye.quadTo(88, 90, 94, 97);
    eye.quadTo(87, 100, 81, 96);
    inkFill(p, pair(eye));
    QPainterPath blaze;
    blaze.moveTo(96, 104);
    blaze.quadTo(95, 122, 96, 136);
    ink(p, pair(blaze), 1.2, kEdge);
    QPainterPath nostril;
    nostril.moveTo(93, 140);
    nostril.quadTo(95, 146, 98, 144);
    ink(p, pair(nostril), 1.8);
}

void drawAquarius(QPainter &p)
{
    // water: a stream from the jug falling into two waves
    QPainterPath stream;
    stream.moveTo(106, 52);
    stream.cubicTo(128, 50, 142, 76, 140, 136);
    // The stream widens from 7 to 14 as it falls, away from the jug.
    const auto sw = [](double t) { return 7 + 7 * t; };
    copper(p, band(stream, sw), 1.15);
    QPainterPath flow;
    flow.moveTo(112, 54);
    flow.cubicTo(128, 56, 138, 82, 137, 128);
    ink(p, flow, 1.1, kLight);

    // Two rows at y = 142 and 161, each four periods of 27 units from x = 46 to 154. A quadratic's
    // curve only goes halfway to its control point, so controls at ±10 give crests of ±5.
    for (int k = 0; k < 2; ++k) {
        QPainterPath wave;
        const double y = 142 + k * 19;
        wave.moveTo(46, y);
        for (int i = 0; i < 4; ++i) {
            const double x = 46 + i * 27;
            wave.quadTo(x + 6.75, y - 10, x + 13.5, y);
            wave.quadTo(x + 20.25, y + 10, x + 27, y);
        }
        copper(p, stroked(wave, 7), 1.05);
    }
    // drops
    copper(p, ellipse(QPointF(154, 118), 2.6, 3.6), 1.15, 0.8);
    copper(p, ellipse(QPointF(127, 128), 2.2, 3.2), 1.15, 0.8);

    p.save();
    // The jug is drawn around its own origin and turned 50° clockwise, which tips its mouth toward
    // the stream's start. save() and restore() keep the turn to the jug.
    p.translate(74, 76);
    p.rotate(50);
    QPainterPath handle;
    handle.moveTo(-8, -28);
    handle.cubicTo(-36, -30, -38, -4, -22, -2);
    copper(p, stroked(handle, 6), 0.95);
    QPainterPath jug;
    jug.moveTo(-13, -40);
    jug.lineTo(13, -40);
    jug.lineTo(8, -33);
    jug.cubicTo(8, -24, 24, -18, 24, 0);
    jug.cubicTo(24, 16, 12, 28, 9, 32);
    jug.lineTo(13, 38);
    jug.lineTo(-13, 38);
    jug.lineTo(-9, 32);
    jug.cubicTo(-12, 28, -24, 16, -24, 0);
    jug.cubicTo(-24, -18, -8, -24, -8, -33);
    jug.closeSubpath();
    copper(p, jug);
    QPainterPath bands;
    bands.moveTo(-21, -8);
    bands.quadTo(0, -4, 21, -8);
    bands.moveTo(-22, 8);
    bands.quadTo(0, 12, 22, 8);
    ink(p, bands, 1.4, kEdge);
    QPainterPath zig;
    zig.moveTo(-18, 0);
    // Six segments from x = −18 to 18, alternating between y = 4 and y = 0.
    for (int i = 0; i < 6; ++i)
        zig.lineTo(-18 + (i + 1) * 6, (i % 2) ? 0 : 4);
    ink(p, zig, 1.1, kEdge);
    p.restore();
}

void drawPisces(QPainter &p)
{
    // The fish is laid out at the origin facing +x, with its head at x = 42 and its tail fork at
    // −46. The scale enlarges it by 1.15 and turns it to face left when asked. Fins are drawn
    // before the body so the body covers their roots.
    auto fish = [&](QPointF c, bool facingRight) {
        QPainterPath body;
        body.moveTo(42, 0);
        body.cubicTo(32, -20, -8, -22, -28, -2);
        body.lineTo(-46, -16);
        body.quadTo(-38, 0, -46, 16);
        body.lineTo(-28, 2);
        body.cubicTo(-8, 22, 32, 20, 42, 0);
        body.closeSubpath();
        QPainterPath fin;
        fin.moveTo(-4, -16);
        fin.quadTo(6, -28, 18, -24);
        fin.quadTo(12, -18, 12, -15);
        fin.closeSubpath();
        fin.moveTo(2, 15);
        fin.quadTo(8, 24, 16, 22);
        fin.lineTo(12, 14);
        fin.closeSubpath();

        QTransform t;
        t.translate(c.x(), c.y());
        t.scale(facingRight ? 1.15 : -1.15, 1.15);
        copper(p, t.map(fin), 0.88);
        copper(p, t.map(body), 1.05);

        QPainterPath gill;
        gill.moveTo(24, -11);
        gill.quadTo(18, 0, 24, 11);
        ink(p, t.map(gill), 1.5, kEdge);
        QPainterPath scales;
        // Columns at x = 12, 2 and −8, with every second column shifted by 3.5 units. A scale is
        // kept only where |y| ≤ 10 − col, which drops just the 10.5 row in column 1, leaving eight
        // scales.
        for (int col = 0; col < 3; ++col) {
            const double x = 12 - col * 10;
            for (int row = -1; row <= 1; ++row) {
                const double y = row * 7 + (col % 2) * 3.5;
                if (std::abs(y) > 10 - col)
                    continue;
                scales.moveTo(x, y - 3.5);
                scales.quadTo(x - 5, y, x, y + 3.5);
            }
        }
        ink(p, t.map(scales), 1.0, kEdge);
        QPainterPath tailLines;
        tailLines.moveTo(-32, -2);
        tailLines.lineTo(-42, -10);
        tailLines.moveTo(-32, 2);
        tailLines.lineTo(-42, 10);
        ink(p, t.map(tailLines), 1.0, kEdge);
        inkFill(p, t.map(ellipse(QPointF(31, -4), 3.4, 3.4)));
        inkFill(p, t.map(ellipse(QPointF(32, -5), 1, 1)), kLight);
    };
    fish(QPointF(94, 70), false);
    fish(QPointF(106, 132), true);
    for (const auto &b : {QPointF(50, 104), QPointF(42, 114), QPointF(150, 98), QPointF(158, 88)}) {
        QPainterPath bubble;
        bubble.addEllipse(b, 2.8, 2.8);
        ink(p, bubble, 1.2, kBase);
    }
}

// ---------------------------------------------------------------- icon

QImage drawIcon(int size)
{
    // Pixels start transparent, so everything outside the rounded tile is transparent in the PNG.
    // The 256-unit layout is scaled to size: at 16 px the scale is 0.0625, so the tiny ring's pen
    // of 20 units covers 1.25 px.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const bool small = size <= 48;
    // At menu and panel sizes twelve rays blur into a smudge: keep only the four
    // long ones at the quarters and a heavier ring.
    const bool tiny = size <= 24;

    QPainterPath tile;
    tile.addRoundedRect(QRectF(4, 4, 248, 248), 46, 46);
    QRadialGradient bg(QPointF(120, 110), 190, QPointF(112, 100));
    bg.setColorAt(0.0, kBgInner);
    bg.setColorAt(1.0, kBgOuter);
    p.fillPath(tile, bg);

    const QPointF c(128, 128);
    QLinearGradient cg(QPointF(20, 20), QPointF(236, 236));
    cg.setColorAt(0.0, kLight);
    cg.setColorAt(0.5, kBase);
    cg.setColorAt(1.0, kDark);

    QPainterPath ring;
    ring.addEllipse(c, 104, 104);
    p.strokePath(ring, QPen(QBrush(cg), tiny ? 20 : small ? 14 : 8));

    // twelve rays, one per sign; long and short alternate
    QPainterPath rays;
    for (int i = 0; i < 12; ++i) {
        // At tiny sizes i = 0, 3, 6 and 9 remain, at −90°, 0°, 90° and 180°. By the length rule
        // below, i = 0 and 6 reach 94 and i = 3 and 9 reach 78.
        if (tiny && i % 3 != 0)
            continue;
        const double a = (-90 + i * 30) * kPi / 180;
        const double len = (i % 2) ? (small ? 78 : 80) : 94;
        const double half = small ? 0.2 : 0.17;
        const QPointF dir(std::cos(a), std::sin(a));
        QPainterPath ray;
        // Each ray is a thin triangle, its base spanning ±0.17 rad (±0.2 when small) at radius 46.
        // The disc drawn next (radius 52, or 56 when small) covers the base, so only the tapering
        // points show.
        ray.moveTo(c + QPointF(std::cos(a - half), std::sin(a - half)) * 46);
        ray.lineTo(c + dir * len);
        ray.lineTo(c + QPointF(std::cos(a + half), std::sin(a + half)) * 46);
        ray.closeSubpath();
        rays.addPath(ray);
    }
    p.fillPath(rays, cg);

    QPainterPath disc;
    disc.addEllipse(c, small ? 56 : 52, small ? 56 : 52);
    p.fillPath(disc, cg);
    if (!small)
        p.strokePath(disc, QPen(kEdge, 2.5));

    // briefcase cut into the sun: the career side of the reading
    QPainterPath caseBody;
    caseBody.addRoundedRect(QRectF(128 - 27, 128 - 10, 54, 36), 6, 6);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(128 - 11, 128 - 22, 22, 16), 5, 5);
    // The handle is stroked before the case body is filled. The body (y 118 to 154) covers the
    // handle's lower edge and stroke, so only its arch shows above the case.
    p.strokePath(handle, QPen(kLine, small ? 8 : 6));
    p.fillPath(caseBody, kLine);
    if (!small) {
        QPainterPath latch;
        latch.moveTo(128 - 27, 128 + 4);
        latch.lineTo(128 + 27, 128 + 4);
        p.strokePath(latch, QPen(scaled(kBase, 0.8), 2.5));
        p.fillRect(QRectF(128 - 4, 128 + 1, 8, 7), scaled(kBase, 0.9));
    }
    p.end();
    return img;
}

// name becomes the output file name. draw paints the sign onto the 200-unit canvas, over the
// background and under the border ring.
struct Sign {
    const char *name;
    void (*draw)(QPainter &);
};

// The output is written in this order, and each name gives signs/<name>.jpg and
// signs/<name>@2x.jpg.
const Sign kSigns[] = {
    {"Aries", drawAries},       {"Taurus", drawTaurus},   {"Gemini", drawGemini},
    {"Cancer", drawCancer},     {"Leo", drawLeo},         {"Virgo", drawVirgo},
    {"Libra", drawLibra},       {"Scorpio", drawScorpio}, {"Sagittarius", drawSagittarius},
    {"Capricorn", drawCapricorn}, {"Aquarius", drawAquarius}, {"Pisces", drawPisces},
};

// The drawing is laid out on 200 x 200 units; scale 2 gives the picture for screens
// with twice the pixel density.
QImage drawSign(const Sign &s, int scale)
{
    // The format has no alpha because the result is saved as JPEG. The image starts with undefined
    // pixels, and background() filling the whole 200 × 200 canvas is what defines each one.
    QImage img(200 * scale, 200 * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    background(p);
    s.draw(p);
    borderRing(p);
    p.end();
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // No window is ever shown; the offscreen platform keeps this usable without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is built before argc is checked: it takes argc by reference and
    // removes the options Qt itself recognises, so the check below sees only the remaining
    // arguments.
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folders already exist, so a run can write over an earlier
    // output.
    if (!out.mkpath("signs") || !out.mkpath("icons")) {
        std::fprintf(stderr, "cannot create output folders under %s\n", argv[1]);
        return 1;
    }

    // A failed write is reported but does not stop the loop, so every other file is still written.
    // Any failure makes the exit status 1.
    bool ok = true;
    for (const Sign &s : kSigns) {
        for (int scale : {1, 2}) {
            const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
            const QString file = out.filePath(QStringLiteral("signs/%1%2.jpg").arg(QLatin1String(s.name), suffix));
            if (!drawSign(s, scale).save(file, "JPG", 90)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ok = false;
            }
        }
    }
    // The sizes of the hicolor icon theme a desktop asks for.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // For example, icons/quorvane-16.png, drawn with drawIcon's tiny layout.
        const QString file = out.filePath(QStringLiteral("icons/quorvane-%1.png").arg(size));
        if (!drawIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
