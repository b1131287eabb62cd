#pragma once

// What the player sees in the main window, read back as one readable line per
// widget, so that a whole screen compares in one QCOMPARE. A button is read
// by its settings; how those settings paint is checked once, in
// test_rendu_bouton.

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "images/images.h"
#include "navigation.h"
#include "rendu_bouton.h"
#include "reperes.h"
#include "ui/apparence/apparence.h"
#include "ui/fenetre.h"

enum class Genre { panneau, bouton, bouton_image, entree };

// One widget of a screen's table. Widths are in digits of the widget's font
// and heights in lines (pixels for the picture button); 0 takes the size of
// the text.
struct Attendu {
    Genre genre;
    QString texte;  // the accessible name for the picture button
    int points = 0;
    int largeur = 0;
    int hauteur = 0;
    QPoint position;
    QColor fond = teinte::gris;
    bool place = true;  // false: created but left unplaced
};

struct Ecran {
    QString titre;
    bool fond_de_jeu = false;  // the game background (photo2) rather than the menu's
    QList<Attendu> widgets;    // in the order of creation, the background label excepted
};

// Where the look puts its frame: the size in digits and lines is what lies
// inside it. Buttons: a 4-pixel border plus a 2-pixel inner margin per side
// (the picture button, the border only). Panels: the label's own margin.
// The entry: the style's frame plus the 2 pixels per side QLineEdit keeps
// around its text, and the toolkit's natural one-line height.
inline constexpr int marge_bouton = 2;
inline constexpr int marge_entree = 2;

namespace detail {

inline QString cite(QString texte) {
    return QLatin1Char('"') + texte.replace(QLatin1Char('\n'), QLatin1String("\\n")) + QLatin1Char('"');
}

inline QString taille(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

inline QString position(QPoint p) { return QStringLiteral("@%1,%2").arg(p.x()).arg(p.y()); }

inline QString police(const QString& famille, int points) { return QStringLiteral("%1 %2pt").arg(famille).arg(points); }

inline QString nom_genre(Genre genre) {
    static const char* const noms[] = {"panneau", "bouton", "bouton", "entree"};
    return QString::fromLatin1(noms[static_cast<int>(genre)]);
}

inline QString genre_de(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget)        ? nom_genre(Genre::panneau)
           : qobject_cast<const QPushButton*>(widget) ? nom_genre(Genre::bouton)
           : qobject_cast<const QLineEdit*>(widget)   ? nom_genre(Genre::entree)
                                                      : QString::fromLatin1(widget->metaObject()->className());
}

inline QString couleurs_panneau(const QColor& encre, const QColor& fond) {
    return QStringLiteral("%1 sur %2, plat, centre").arg(encre.name(), fond.name());
}

// White on its colour, with the cross pointer; how that paints (border,
// relief, the held colour) is the button look's own test.
inline QString couleurs_bouton(const QColor& encre, const QColor& fond, bool croix) {
    return QStringLiteral("%1 sur %2%3").arg(encre.name(), fond.name(), croix ? QStringLiteral(", croix") : QString());
}

inline QString bouton_vu(const QColor& fond) { return couleurs_bouton(teinte::blanc, fond, true); }

inline QString ligne(const QString& genre, const QString& texte, const QString& police, const QString& taille,
                     QPoint position, const QString& aspect, const QString& nom) {
    return QStringLiteral("%1 %2 | %3 | %4 %5 | %6 | nom %7")
        .arg(genre, cite(texte), police, taille, detail::position(position), aspect, cite(nom));
}

inline QString nom_accessible(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    return interface != nullptr ? interface->text(QAccessible::Name) : QStringLiteral("(aucun)");
}

inline QString police_de(const QWidget* widget) { return police(widget->font().family(), widget->font().pointSize()); }

inline QString decrire_panneau(QLabel* panneau) {
    const int m = panneau->margin();
    const QSize interieur = panneau->contentsRect().adjusted(m, m, -m, -m).size();
    const bool plat_centre = panneau->frameWidth() == 0 && panneau->alignment() == Qt::AlignCenter;
    const QColor fond = panneau->autoFillBackground() ? panneau->palette().color(QPalette::Window) : QColor();
    const QString aspect = plat_centre ? couleurs_panneau(panneau->palette().color(QPalette::WindowText), fond)
                                       : QStringLiteral("encadre ou decentre");
    return ligne(QStringLiteral("panneau"), panneau->text(), police_de(panneau), taille(interieur), panneau->pos(),
                 aspect, nom_accessible(panneau));
}

inline QString decrire_bouton(QPushButton* bouton) {
    const bool image = bouton->text().isEmpty();
    const int retrait = bordure_bouton + (image ? 0 : marge_bouton);
    const QSize interieur = bouton->size() - QSize(2 * retrait, 2 * retrait);
    const QString aspect =
        couleurs_bouton(bouton->palette().color(QPalette::ButtonText), bouton->palette().color(QPalette::Button),
                        bouton->cursor().shape() == Qt::CrossCursor);
    return ligne(QStringLiteral("bouton"), bouton->text(), image ? QStringLiteral("image") : police_de(bouton),
                 taille(interieur), bouton->pos(), aspect, nom_accessible(bouton));
}

inline QString decrire_entree(QLineEdit* entree) {
    const int cadre = entree->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entree);
    const int largeur = entree->width() - 2 * (cadre + marge_entree);
    const QString hauteur =
        entree->height() == entree->sizeHint().height() ? QStringLiteral("1 ligne") : QString::number(entree->height());
    return ligne(QStringLiteral("entree"), entree->text(), police_de(entree),
                 QStringLiteral("%1x%2").arg(largeur).arg(hauteur), entree->pos(), QStringLiteral("style du systeme"),
                 QString());
}

inline QString decrire_fond(QLabel* label) {
    const qint64 image = label->pixmap().cacheKey();
    const QString nom = image == photo().cacheKey()    ? QStringLiteral("photo")
                        : image == photo2().cacheKey() ? QStringLiteral("photo2")
                                                       : QStringLiteral("autre image");
    const QString centre = label->alignment() == Qt::AlignCenter ? QStringLiteral(" centre") : QString();
    return QStringLiteral("fond %1 %2 %3%4").arg(nom, taille(label->size()), position(label->pos()), centre);
}

inline QString texte_de(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* bouton = qobject_cast<QAbstractButton*>(widget)) {
        return bouton->text();
    }
    return {};
}

}  // namespace detail

// A background file as the game decodes it for its window.
inline QImage fond_decode(const QString& chemin) {
    FondLu fond;
    relire_fond(fond, chemin, taille_fenetre);
    return fond.image.toImage().convertToFormat(QImage::Format_RGB32);
}

// One line per widget of the window, the lowest first.
inline QStringList decrire_fenetre() {
    QStringList lignes;
    for (QWidget* widget : enfants_fenetre()) {
        auto* label = qobject_cast<QLabel*>(widget);
        auto* bouton = qobject_cast<QPushButton*>(widget);
        auto* entree = qobject_cast<QLineEdit*>(widget);
        if (!widget->isVisibleTo(menu_fenetre)) {
            lignes
                << QStringLiteral("cache %1 %2").arg(detail::genre_de(widget), detail::cite(detail::texte_de(widget)));
        } else if (label != nullptr && label->text().isEmpty()) {
            lignes << detail::decrire_fond(label);
        } else if (label != nullptr) {
            lignes << detail::decrire_panneau(label);
        } else if (bouton != nullptr) {
            lignes << detail::decrire_bouton(bouton);
        } else if (entree != nullptr) {
            lignes << detail::decrire_entree(entree);
        } else {
            lignes << QStringLiteral("inattendu ") + widget->metaObject()->className();
        }
    }
    return lignes;
}

// The size that a row of a screen's table gives inside the widget's frame:
// measured in the game's font at the row's point size (the picture button:
// in pixels).
inline QSize interieur_attendu(const Attendu& a) {
    if (a.genre == Genre::bouton_image) {
        return {a.largeur, a.hauteur};
    }
    const QFontMetrics mesures(police_jeu(a.points));
    const QStringList lignes = a.texte.split(QLatin1Char('\n'));
    int largeur = largeur_chiffres(police_jeu(a.points), a.largeur);
    if (a.largeur == 0) {
        for (const QString& ligne_texte : lignes) {
            largeur = std::max(largeur, mesures.horizontalAdvance(ligne_texte));
        }
    }
    const int hauteur = (a.hauteur > 0 ? a.hauteur : static_cast<int>(lignes.size())) * mesures.lineSpacing();
    return {largeur, hauteur};
}

// The same lines, from a screen's table (the line shows that the widget
// carries exactly the row's font).
inline QString decrire(const Attendu& a) {
    using namespace detail;
    if (!a.place) {
        return QStringLiteral("cache %1 %2").arg(nom_genre(a.genre), cite(a.texte));
    }
    const QSize interieur = interieur_attendu(a);
    if (a.genre == Genre::bouton_image) {
        return ligne(QStringLiteral("bouton"), QString(), QStringLiteral("image"), taille(interieur), a.position,
                     bouton_vu(a.fond), a.texte);
    }
    const QString famille = police(QStringLiteral("Aldo the Apache"), a.points);
    if (a.genre == Genre::entree) {
        return ligne(QStringLiteral("entree"), a.texte, famille, QStringLiteral("%1x1 ligne").arg(interieur.width()),
                     a.position, QStringLiteral("style du systeme"), QString());
    }
    const QString aspect = a.genre == Genre::panneau ? couleurs_panneau(teinte::blanc, a.fond) : bouton_vu(a.fond);
    return ligne(nom_genre(a.genre), a.texte, famille, taille(interieur), a.position, aspect, a.texte);
}

inline QStringList decrire(const Ecran& ecran) {
    QStringList lignes{QStringLiteral("fond %1 800x600 @0,0 centre")
                           .arg(ecran.fond_de_jeu ? QStringLiteral("photo2") : QStringLiteral("photo"))};
    for (const Attendu& widget : ecran.widgets) {
        lignes << decrire(widget);
    }
    return lignes;
}

// Title, then every widget of the window from the lowest up; widgets of the
// previous screen must be gone.
inline void verifier_ecran(const Ecran& ecran) {
    vider_suppressions();
    QCOMPARE(menu_fenetre->windowTitle(), ecran.titre);
    QCOMPARE(decrire_fenetre(), decrire(ecran));
}

// Each line of a panel's text fits inside its margin, and its lines in its
// height, in the panel's own font: nothing is cut. (A button may cut its
// text: the screens size some below it.)
inline void verifier_texte_entier(QWidget* widget) {
    auto* panneau = qobject_cast<QLabel*>(widget);
    if (panneau == nullptr || panneau->text().isEmpty()) {
        return;
    }
    const int m = panneau->margin();
    const QSize place = panneau->contentsRect().adjusted(m, m, -m, -m).size();
    const QFontMetrics mesures(panneau->font());
    const QStringList lignes = panneau->text().split(QLatin1Char('\n'));
    for (const QString& ligne : lignes) {
        QVERIFY2(mesures.horizontalAdvance(ligne) <= place.width(),
                 qPrintable(detail::cite(ligne) + QStringLiteral(" est coupee a %1 px").arg(place.width())));
    }
    QVERIFY2(
        lignes.size() * mesures.lineSpacing() <= place.height(),
        qPrintable(detail::cite(panneau->text()) + QStringLiteral(" est coupe a %1 px de haut").arg(place.height())));
}

// The shown widgets stay off each other and inside the window, each with
// its whole text.
inline void verifier_disposition() {
    const QRect fenetre(QPoint(0, 0), taille_fenetre);
    QList<QWidget*> poses;
    for (QWidget* widget : enfants_fenetre()) {
        if (widget->isVisibleTo(menu_fenetre) && widget->geometry() != fenetre) {
            poses << widget;
        }
    }
    for (qsizetype i = 0; i < poses.size(); ++i) {
        const QString nom = detail::cite(detail::texte_de(poses[i]));
        QVERIFY2(fenetre.contains(poses[i]->geometry()), qPrintable(nom + " sort de la fenetre"));
        VERIFIE(verifier_texte_entier(poses[i]));
        for (qsizetype j = i + 1; j < poses.size(); ++j) {
            QVERIFY2(!poses[i]->geometry().intersects(poses[j]->geometry()),
                     qPrintable(nom + " chevauche " + detail::cite(detail::texte_de(poses[j]))));
        }
    }
}
