#include "support/fenetre_utilisable.h"

#include "ui_common/controles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QWindow>
#include <cmath>

namespace {

// Widgets whose children are controls of their own; any other widget owns
// its inner parts (scroll bars of a list, the edit field of a combo box).
bool contient_des_contrôles(const QWidget& w)
{
    const QMetaObject* m = w.metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QGroupBox*>(&w)
           || qobject_cast<const QStackedWidget*>(&w);
}

void collecte(QWidget& conteneur, std::vector<QWidget*>& contrôles)
{
    const auto enfants = conteneur.children();
    for (QObject* o : enfants) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        contrôles.push_back(w);
        if (auto* onglets = qobject_cast<QTabWidget*>(w)) {
            if (QWidget* page = onglets->currentWidget())
                collecte(*page, contrôles);
        } else if (contient_des_contrôles(*w)) {
            collecte(*w, contrôles);
        }
    }
}

QString nom(const QWidget& w)
{
    QString n = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
    QString texte;
    if (auto* b = qobject_cast<const QAbstractButton*>(&w))
        texte = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(&w))
        texte = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(&w))
        texte = g->title();
    if (!texte.isEmpty())
        n += QStringLiteral(" « %1 »").arg(texte.simplified().left(40));
    return n;
}

// The caption as drawn: "&&" shows one "&", a lone "&" marks the shortcut.
QString texte_montré(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// What the caption needs beyond what the control gives it, else empty.
QString texte_coupé(QWidget& w)
{
    // Half a pixel of rounding in the measure is no cut.
    constexpr int tolérance = 1;
    const QFontMetrics fm(w.font());
    auto dépasse = [&](QSize besoin, QSize place) -> QString {
        if (besoin.width() <= place.width() + tolérance && besoin.height() <= place.height() + tolérance)
            return {};
        return QStringLiteral("texte coupé (%1 x %2 pour %3 x %4 pixels)")
            .arg(besoin.width())
            .arg(besoin.height())
            .arg(place.width())
            .arg(place.height());
    };

    if (auto* b = dynamic_cast<bouton_à_lignes*>(&w)) {
        const QString t = texte_montré(b->text());
        if (t.isEmpty())
            return {};
        const QRect place = b->rect_texte();
        const QRect besoin = fm.boundingRect(place, Qt::AlignCenter | Qt::TextWordWrap, t);
        return dépasse(besoin.size(), place.size());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
        const QString t = texte_montré(b->text());
        if (t.isEmpty())
            return {};
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        QStyle::SubElement élément = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(b))
            élément = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(b))
            élément = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(b))
            return {};
        const QRect place = b->style()->subElementRect(élément, &o, b);
        QSize besoin(fm.horizontalAdvance(t), fm.height());
        if (!o.icon.isNull() && élément == QStyle::SE_PushButtonContents)
            besoin.rwidth() += o.iconSize.width() + 4;
        return dépasse(besoin, place.size());
    }
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        if (l->text().isEmpty())
            return {};
        const QRect place = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const bool riche = l->textFormat() == Qt::RichText
                           || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (riche) {
            QTextDocument d;
            d.setDefaultFont(l->font());
            d.setHtml(l->text());
            d.setDocumentMargin(0);
            if (l->wordWrap())
                d.setTextWidth(place.width());
            return dépasse(d.size().toSize(), place.size());
        }
        const int drapeaux = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect besoin = fm.boundingRect(place, drapeaux, l->text());
        return dépasse(besoin.size(), place.size());
    }
    if (auto* e = qobject_cast<QLineEdit*>(&w)) {
        // A value wider than its field scrolls: its start, or its end, is
        // out of sight and the figure reads wrong.
        const QString t = e->displayText();
        if (t.isEmpty())
            return {};
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QMargins marges = e->textMargins();
        // The field keeps two pixels either side of its text.
        const int place = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - marges.left() -
                          marges.right() - 4;
        const int besoin = fm.horizontalAdvance(t);
        if (besoin <= place + tolérance)
            return {};
        return QStringLiteral("valeur « %1 » coupée (%2 pixels pour %3)").arg(t).arg(besoin).arg(place);
    }
    if (auto* g = qobject_cast<QGroupBox*>(&w)) {
        const QString t = texte_montré(g->title());
        if (t.isEmpty())
            return {};
        // The title stands in the frame's top edge, where the style puts it.
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.lineWidth = 1;
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titre = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        return dépasse(QSize(titre.left() + fm.horizontalAdvance(t), fm.height()), g->size());
    }
    return {};
}

// Where the caption of a label, a check box or an option is drawn, in the
// control's coordinates; empty for other controls.
QRect zone_du_texte(QWidget& w)
{
    const QFontMetrics fm(w.font());
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
            return {};
        const QRect place = l->contentsRect();
        const int drapeaux = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        return fm.boundingRect(place, drapeaux, l->text()).intersected(place);
    }
    auto* b = qobject_cast<QAbstractButton*>(&w);
    const bool case_à_cocher = qobject_cast<QCheckBox*>(&w);
    if (!b || (!case_à_cocher && !qobject_cast<QRadioButton*>(&w)) || texte_montré(b->text()).isEmpty())
        return {};
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const QRect place = b->style()->subElementRect(
        case_à_cocher ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
    const QSize texte(std::min(place.width(), fm.horizontalAdvance(texte_montré(b->text()))),
                      std::min(place.height(), fm.height()));
    return QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, texte, place);
}

}  // namespace

QStringList défauts_d_affichage(QWidget& fenêtre, const QStringList& défilants)
{
    QStringList défauts;
    const QString n_fenêtre = fenêtre.objectName().isEmpty() ? QString::fromLatin1(fenêtre.metaObject()->className())
                                                              : fenêtre.objectName();
    if (const QScreen* écran = fenêtre.screen()) {
        // At a fractional scale a frame on the screen's edge may read one
        // pixel beyond it once rounded to the program's pixels.
        const int jeu = std::floor(écran->devicePixelRatio()) != écran->devicePixelRatio() ? 1 : 0;
        const QRect place = écran->availableGeometry().adjusted(-jeu, -jeu, jeu, jeu);
        // The frame as the window manager tells it now, which Qt's widget
        // reads again only when the window itself moves or is resized.
        const QWindow* natif = fenêtre.isWindow() ? fenêtre.windowHandle() : nullptr;
        const QRect cadre = natif && natif->handle() ? fenêtre.geometry().marginsAdded(natif->frameMargins())
                                                     : fenêtre.frameGeometry();
        if (!place.contains(cadre) || !place.contains(fenêtre.frameGeometry()) || !place.contains(fenêtre.geometry()))
            défauts << QStringLiteral("%1 : hors de l'écran (%2,%3 %4 x %5 sur un écran de %6 x %7)")
                           .arg(n_fenêtre)
                           .arg(cadre.x())
                           .arg(cadre.y())
                           .arg(cadre.width())
                           .arg(cadre.height())
                           .arg(place.width())
                           .arg(place.height());
    }

    // The title tells the user, and the task bar, which window it is.
    if (fenêtre.isWindow() && fenêtre.windowTitle().trimmed().isEmpty())
        défauts << QStringLiteral("%1 : sans titre").arg(n_fenêtre);

    std::vector<QWidget*> contrôles;
    collecte(fenêtre, contrôles);
    for (QWidget* c : contrôles) {
        if (défilants.contains(c->objectName()))
            continue;
        const QWidget* parent = c->parentWidget();
        if (!QRect(QPoint(0, 0), parent->size()).contains(c->geometry()))
            défauts << QStringLiteral("%1 : hors de %2").arg(nom(*c), parent == &fenêtre ? QStringLiteral("la fenêtre")
                                                                                        : nom(*parent));
        if (!c->testAttribute(Qt::WA_TransparentForMouseEvents) && !qobject_cast<QMenuBar*>(c)) {
            // Its middle, and the ends of its caption: a caption that runs
            // under the next control is cut for the eye.
            std::vector<QPoint> points = {c->rect().center()};
            if (const QRect t = zone_du_texte(*c).adjusted(1, 1, -1, -1); t.isValid())
                points.insert(points.end(), {t.topLeft(), t.topRight(), t.bottomLeft(), t.bottomRight()});
            QWidget* atteint = c;
            for (const QPoint& p : points) {
                QWidget* ici = fenêtre.childAt(c->mapTo(&fenêtre, p));
                if (ici != c && !c->isAncestorOf(ici)) {
                    atteint = ici;
                    break;
                }
            }
            if (atteint != c) {
                // What covers it: the sibling (or its ancestor among the controls).
                QWidget* dessus = atteint;
                while (dessus && dessus->parentWidget() && dessus->parentWidget() != c->parentWidget()
                       && dessus->parentWidget() != &fenêtre)
                    dessus = dessus->parentWidget();
                défauts << QStringLiteral("%1 : couvert par %2").arg(nom(*c), dessus ? nom(*dessus) : QStringLiteral("rien"));
            }
        }
        if (const QString coupé = texte_coupé(*c); !coupé.isEmpty())
            défauts << QStringLiteral("%1 : %2").arg(nom(*c), coupé);
    }
    return défauts;
}
