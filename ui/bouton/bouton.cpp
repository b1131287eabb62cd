#include "ui/bouton/bouton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <qdrawutil.h>

#include "ui/apparence/apparence.h"
#include "ui/bouton/clavier.h"
#include "ui/bouton/clics.h"

namespace {

// A frame `epaisseur` pixels thick along the inside of `cadre`.
void encadrer(QPainter& peintre, const QRect& cadre, int epaisseur, const QColor& couleur) {
    QRegion bandes(cadre);
    bandes -= QRegion(cadre.adjusted(epaisseur, epaisseur, -epaisseur, -epaisseur));
    for (const QRect& bande : bandes) {
        peintre.fillRect(bande, couleur);
    }
}

// The keyboard focus: a black ring 2 pixels thick inside the border, at
// least 3:1 against each colour a button shows (7.5 on grey, 10.7 on green,
// 3.4 on red, 3.2 on blue) and against the white text (21); a white line
// within it stands out the more on red and blue (6.2, 6.7).
void dessiner_marque_focus(QPainter& peintre, const QRect& bouton) {
    constexpr int epaisseur = 2;
    // One pixel clear of the border, so the relief keeps its edge.
    const int retrait = bordure_bouton + 1;
    const QRect anneau = bouton.adjusted(retrait, retrait, -retrait, -retrait);
    encadrer(peintre, anneau, epaisseur, Qt::black);
    encadrer(peintre, anneau.adjusted(epaisseur, epaisseur, -epaisseur, -epaisseur), 1, Qt::white);
}

// What the player sends to a widget: keys and the mouse.
bool entree_du_joueur(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
    }
}

// Painted by hand: one look, identical on every platform style, and cheap to
// build on every screen switch.
class BoutonZelk final : public QPushButton {
public:
    BoutonZelk(const QColor& fond, QWidget* parent) : QPushButton(parent) {
        setCursor(Qt::CrossCursor);
        QPalette teintes = palette();
        teintes.setColor(QPalette::Button, fond);
        teintes.setColor(QPalette::ButtonText, couleurs::texte);
        setPalette(teintes);
        // From the keyboard only: a click leaves the focus where it was,
        // in the entry for one.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void showEvent(QShowEvent* evenement) override {
        serie_a_l_affichage_ = serie_de_clics();
        QPushButton::showEvent(evenement);
    }

    // No press of a series begun before the button showed acts on it: the
    // player aimed at what was there before. The second press of a
    // double-click comes here too, through QWidget's own double-click
    // handler.
    void mousePressEvent(QMouseEvent* evenement) override {
        if (serie_de_clics() == serie_a_l_affichage_) {
            evenement->ignore();
            return;
        }
        QPushButton::mousePressEvent(evenement);
    }

    // A button of a screen that is gone, hidden with its screen or its
    // window while it waits to be deleted, takes no key or click: keys that
    // queued up meanwhile still go to the old window's focused button.
    bool event(QEvent* evenement) override {
        if (!isVisible() && entree_du_joueur(evenement->type())) {
            return true;  // dropped
        }
        return QPushButton::event(evenement);
    }

    // Return and the keypad's Enter press the button as Space does, at
    // once; held down, they press it once.
    void keyPressEvent(QKeyEvent* evenement) override {
        const int touche = evenement->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            if (!evenement->isAutoRepeat()) {
                click();
            }
            return;
        }
        QPushButton::keyPressEvent(evenement);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        const QColor fond = isDown() ? couleurs::vert : palette().color(QPalette::Button);
        QPalette relief;
        relief.setColor(QPalette::Light, fond.lighter(150));
        relief.setColor(QPalette::Dark, fond.darker(200));
        const QBrush remplissage(fond);
        qDrawShadePanel(&peintre, rect(), relief, isDown(), bordure_bouton, &remplissage);

        if (icon().isNull()) {
            peintre.setPen(palette().color(QPalette::ButtonText));
            peintre.setFont(font());
            dessiner_texte(peintre);
        } else {
            icon().paint(&peintre, rect().adjusted(bordure_bouton, bordure_bouton, -bordure_bouton, -bordure_bouton));
        }
        if (clavier_utilise && hasFocus()) {
            dessiner_marque_focus(peintre, rect());
        }
    }

private:
    // A word wider than the button is narrowed to fit rather than cut at its
    // sides; lines taller than the button are cut at the inside of the
    // border, which stays whole.
    void dessiner_texte(QPainter& peintre) const {
        peintre.save();
        peintre.setClipRect(rect().adjusted(bordure_bouton, bordure_bouton, -bordure_bouton, -bordure_bouton));
        const QRectF interieur = rect().adjusted(bordure_bouton + marge_texte, 0, -bordure_bouton - marge_texte, 0);
        const qreal largeur_texte = peintre.fontMetrics().boundingRect(rect(), Qt::AlignCenter, text()).width();
        const qreal resserrement = std::min<qreal>(1.0, interieur.width() / largeur_texte);
        peintre.translate(interieur.center().x(), 0);
        peintre.scale(resserrement, 1.0);
        const qreal demi_largeur = interieur.width() / 2 / resserrement;
        peintre.drawText(QRectF(-demi_largeur, 0, 2 * demi_largeur, height()), Qt::AlignCenter, text());
        peintre.restore();
    }

    quint64 serie_a_l_affichage_ = 0;
};

}  // namespace

QPushButton* nouveau_bouton_zelk(const QColor& fond, QWidget* parent) {
    auto* bouton = new BoutonZelk(fond, parent);
    bouton->hide();
    return bouton;
}
