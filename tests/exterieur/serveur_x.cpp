#include "serveur_x.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "commande_externe.h"

namespace {

constexpr int attente_outil_ms = 10000;
constexpr int intervalle_sondage_ms = 100;

// xcb hands its replies over to be freed with free().
template <typename Reponse>
using ReponseXcb = std::unique_ptr<Reponse, decltype(&std::free)>;

template <typename Reponse>
ReponseXcb<Reponse> garder(Reponse* reponse) {
    return {reponse, &std::free};
}

xcb_atom_t atome(xcb_connection_t* connexion, const char* nom) {
    const auto demande = xcb_intern_atom(connexion, 0, static_cast<uint16_t>(std::strlen(nom)), nom);
    const auto reponse = garder(xcb_intern_atom_reply(connexion, demande, nullptr));
    return reponse ? reponse->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QString identifiant(xcb_window_t fenetre) { return QStringLiteral("0x") + QString::number(fenetre, 16); }

}  // namespace

ServeurX::ServeurX(QSize ecran) {
    try {
        xvfb_.emplace(ecran.width(), ecran.height());
    } catch (const std::exception& echec) {
        erreur_ = QString::fromLocal8Bit(echec.what());
        return;
    }
    affichage_ = QString::fromStdString(xvfb_->affichage());
    connexion_ = xcb_connect(qPrintable(affichage_), nullptr);
    if (xcb_connection_has_error(connexion_) != 0) {
        erreur_ = QStringLiteral("connexion impossible a l'affichage ") + affichage_;
    }
}

ServeurX::~ServeurX() {
    if (connexion_ != nullptr) {
        xcb_disconnect(connexion_);
    }
}

QProcessEnvironment ServeurX::environnement(QProcessEnvironment base) const {
    base.insert(QStringLiteral("DISPLAY"), affichage_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (xvfb_) {
        for (const std::string& variable : xvfb_->environnement()) {
            const auto egal = variable.find('=');
            base.insert(QString::fromStdString(variable.substr(0, egal)),
                        QString::fromStdString(variable.substr(egal + 1)));
        }
    }
    return base;
}

QString ServeurX::attendre_fenetre(const QString& titre, int attente_ms) const {
    const QDeadlineTimer limite(attente_ms);
    do {
        const QStringList trouvees = fenetres(titre);
        if (!trouvees.isEmpty()) {
            return trouvees.constFirst();
        }
        QThread::msleep(intervalle_sondage_ms);
    } while (!limite.hasExpired());
    return {};
}

QStringList ServeurX::fenetres(const QString& titre) const {
    // xwininfo -tree lists a window as: 0x200006 "title": ("class" "class") ...
    const QRegularExpression ligne_fenetre(
        QStringLiteral(R"(^\s*(0x[0-9a-f]+) ")") + QRegularExpression::escape(titre) + QStringLiteral(R"(":)"),
        QRegularExpression::MultilineOption);
    QStringList visibles;
    const QString arbre = interroger(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    for (auto trouvees = ligne_fenetre.globalMatch(arbre); trouvees.hasNext();) {
        const QString fenetre = trouvees.next().captured(1);
        if (interroger(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenetre})
                .contains(QStringLiteral("Map State: IsViewable"))) {
            visibles.append(fenetre);
        }
    }
    return visibles;
}

QString ServeurX::interroger(const QString& programme, const QStringList& arguments) const {
    return executer(programme, arguments, environnement(), {}, attente_outil_ms).sortie;
}

QRect ServeurX::geometrie(const QString& fenetre) const {
    const QString infos = interroger(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenetre});
    const auto champ = [&infos](const char* nom) {
        const QRegularExpression ligne(QStringLiteral(R"(^\s*%1:\s*(-?\d+)$)").arg(QLatin1String(nom)),
                                       QRegularExpression::MultilineOption);
        return ligne.match(infos).captured(1).toInt();
    };
    return {champ("Absolute upper-left X"), champ("Absolute upper-left Y"), champ("Width"), champ("Height")};
}

QImage ServeurX::capture() const {
    const xcb_setup_t* reglages = xcb_get_setup(connexion_);
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(reglages).data;
    const int largeur = ecran->width_in_pixels;
    const int hauteur = ecran->height_in_pixels;
    const auto reponse =
        garder(xcb_get_image_reply(connexion_,
                                   xcb_get_image(connexion_, XCB_IMAGE_FORMAT_Z_PIXMAP, ecran->root, 0, 0,
                                                 ecran->width_in_pixels, ecran->height_in_pixels, ~0U),
                                   nullptr));
    // Depth 24 comes as 32 bits a pixel; in the machine's own byte order it
    // is Qt's RGB32.
    const bool ordre_machine =
        (reglages->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    if (!reponse || reponse->depth != 24 || !ordre_machine ||
        xcb_get_image_data_length(reponse.get()) != largeur * hauteur * 4) {
        return {};
    }
    return QImage(xcb_get_image_data(reponse.get()), largeur, hauteur, largeur * 4, QImage::Format_RGB32).copy();
}

bool ServeurX::attendre_couleur(QPoint point, const QColor& couleur, int attente_ms) const {
    const QDeadlineTimer limite(attente_ms);
    do {
        const QImage ecran = capture();
        if (!ecran.isNull() && ecran.pixelColor(point).rgb() == couleur.rgb()) {
            return true;
        }
        QThread::msleep(intervalle_sondage_ms);
    } while (!limite.hasExpired());
    return false;
}

bool ServeurX::xdotool(const QStringList& commandes) const {
    return executer(QStringLiteral("xdotool"), commandes, environnement(), {}, attente_outil_ms).reussi();
}

QString ServeurX::code_touche(uint32_t symbole) const {
    const xcb_setup_t* reglages = xcb_get_setup(connexion_);
    const xcb_keycode_t premier = reglages->min_keycode;
    const auto demande =
        xcb_get_keyboard_mapping(connexion_, premier, static_cast<uint8_t>(reglages->max_keycode - premier + 1));
    const auto carte = garder(xcb_get_keyboard_mapping_reply(connexion_, demande, nullptr));
    if (!carte || carte->keysyms_per_keycode == 0) {
        return {};
    }
    // Each key's symbols in a row, the first one typed with no modifier.
    const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(carte.get());
    const int longueur = xcb_get_keyboard_mapping_keysyms_length(carte.get());
    for (int i = 0; i < longueur; i += carte->keysyms_per_keycode) {
        if (symboles[i] == symbole) {
            return QString::number(premier + i / carte->keysyms_per_keycode);
        }
    }
    return {};
}

bool ServeurX::cliquer(QPoint position) const {
    // Above Qt's double-click interval, 400 ms unless the desktop says more.
    constexpr qint64 ecart_entre_clics_ms = 600;
    if (depuis_clic_.isValid() && depuis_clic_.elapsed() < ecart_entre_clics_ms) {
        QThread::msleep(static_cast<unsigned long>(ecart_entre_clics_ms - depuis_clic_.elapsed()));
    }
    depuis_clic_.start();
    return executer(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(position.x()), QString::number(position.y()),
                     QStringLiteral("click"), QStringLiteral("1")},
                    environnement(), {}, attente_outil_ms)
        .reussi();
}

bool ServeurX::demander_fermeture(const QString& fenetre) const {
    bool lisible = false;
    const xcb_window_t id = fenetre.toUInt(&lisible, 0);
    const xcb_atom_t protocoles = atome(connexion_, "WM_PROTOCOLS");
    const xcb_atom_t fermeture = atome(connexion_, "WM_DELETE_WINDOW");
    if (!lisible || protocoles == XCB_ATOM_NONE || fermeture == XCB_ATOM_NONE) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = protocoles;
    message.data.data32[0] = fermeture;
    message.data.data32[1] = XCB_CURRENT_TIME;
    const auto envoi =
        xcb_send_event_checked(connexion_, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    return !garder(xcb_request_check(connexion_, envoi));
}

QString ServeurX::couvrir_ecran() {
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion_)).data;
    const xcb_window_t fenetre = xcb_generate_id(connexion_);
    xcb_create_window(connexion_, XCB_COPY_FROM_PARENT, fenetre, ecran->root, 0, 0, ecran->width_in_pixels,
                      ecran->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, ecran->root_visual, 0, nullptr);
    const auto affichage = xcb_map_window_checked(connexion_, fenetre);
    return garder(xcb_request_check(connexion_, affichage)) ? QString() : identifiant(fenetre);
}

QString ServeurX::fenetre_du_dessus() const {
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion_)).data->root;
    const auto arbre = garder(xcb_query_tree_reply(connexion_, xcb_query_tree(connexion_, racine), nullptr));
    if (!arbre) {
        return {};
    }
    // The server lists the children from the bottom of the stack up.
    const xcb_window_t* enfants = xcb_query_tree_children(arbre.get());
    for (int i = xcb_query_tree_children_length(arbre.get()) - 1; i >= 0; --i) {
        const auto attributs = garder(
            xcb_get_window_attributes_reply(connexion_, xcb_get_window_attributes(connexion_, enfants[i]), nullptr));
        if (attributs && attributs->map_state == XCB_MAP_STATE_VIEWABLE) {
            return identifiant(enfants[i]);
        }
    }
    return {};
}

QString ServeurX::fenetre_active() const {
    const auto focus = garder(xcb_get_input_focus_reply(connexion_, xcb_get_input_focus(connexion_), nullptr));
    // None and PointerRoot are no window.
    return focus && focus->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? identifiant(focus->focus) : QString();
}
