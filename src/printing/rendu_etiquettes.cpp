#include "printing/rendu_etiquettes.h"

#include "data/modele.h"
#include "printing/texte_etiquette.h"
#include "ui_common/impression_texte.h"
#include "ui_common/surface_apercu.h"

#include <algorithm>

namespace {

// The background starts a little left of the label and stops short of the
// next row.
constexpr double débord_fond = 80;
constexpr double réserve_fond = 50;
constexpr double haut_titre_carte = 300;
constexpr double points_titre_carte = 2;
// Room around the mailing block in its model.
constexpr double bord_modèle_publipostage = 80;
constexpr double hauteur_bloc_publipostage = 1701;  // 3 cm

bool numéro_valide(int numéro)
{
    return numéro >= 1 && numéro <= max_adhérents;
}

QImage photo_de(int numéro)
{
    if (!numéro_valide(numéro))
        return {};
    const QString& chemin = données.table_adhérents[static_cast<std::size_t>(numéro)].photo;
    if (chemin.trimmed().isEmpty())
        return {};
    return lit_image(chemin);
}

// A card: the photo (or its empty frame) on the left, the title centred over
// the card on one line, the address to the right of the photo. All of it
// keeps inside the card and inside what the printer can print: a card that
// reaches into the printer's margins has its content moved in, and whatever
// then does not hold on the card (a title too long, a photo pushed past the
// card's edge, lines of the address) is left out and the card told cut.
bool dessine_carte(surface_page& s, const réglages_étiquettes& r, int numéro, double X, double Y)
{
    const feuille_étiquettes& f = r.feuille;
    const titre_et_reste texte = sépare_titre(compose_texte(numéro, r.type_sortie));
    const double largeur = largeur_texte(f, r.type_sortie);
    const double l_photo = largeur_photo(f);
    const QRectF zone = s.zone_imprimable();
    const double droite = std::min(X + largeur_étiquette(f), zone.right());
    const double bas = Y + hauteur_étiquette(f);
    // Where the printer's margins cut into the card, its content comes in.
    const double x0 = std::max(X, zone.left()), y0 = std::max(Y, zone.top());
    const double y_photo = y0 + haut_photo(f);

    police_page titre = r.police;
    titre.taille += points_titre_carte;
    titre.gras = titre.italique = true;
    s.setPolice(titre);
    // Centred over what is left of the card; a title wider than that starts
    // at its left edge.
    const double dessus = std::min(l_photo + largeur, droite - x0);
    const double x_titre = std::max(x0, x0 + (dessus - s.TextWidth(texte.titre)) / 2);
    const double haut_titre = y0 + haut_titre_carte;

    bool coupée = x0 + l_photo > droite;
    // The photo, or its empty frame, keeps to its card and to what the
    // printer prints: a tall one is shrunk, its proportions kept.
    const double place = std::max(0.0, std::min(bas - réserve_fond, zone.bottom()) - y_photo);
    const auto tenu = [&](double l, double h) {
        if (h > place && h > 0) {
            l *= place / h;
            h = place;
        }
        return QSizeF(l, h);
    };
    // A photo that cannot be read shows as missing: never another member's.
    const QImage photo = photo_de(numéro);
    if (!photo.isNull()) {
        const QSizeF t = tenu(l_photo, hauteur_photo(l_photo, photo.size()));
        s.PaintPicture(photo, x0, y_photo, t.width(), t.height());
    } else if (const QSizeF t = tenu(l_photo, proportion_cadre_photo * l_photo); !t.isEmpty()) {
        const double d = x0 + t.width(), b = y_photo + t.height();
        s.Line(x0, y_photo, d, y_photo);
        s.Line(d, y_photo, d, b);
        s.Line(d, b, x0, b);
        s.Line(x0, b, x0, y_photo);
    }

    // The title on its one line: a second would come over the photo and the
    // address.
    const cadre_texte t = dans_la_zone(zone, x_titre, haut_titre, x0 + dessus,
                                       std::min(bas, haut_titre + s.TextHeight(QStringLiteral("W")) + 1));
    coupée = imprime_dans_le_cadre(s, texte.titre, t.x, t.y, t.largeur, t.bas).coupé || coupée;
    s.setPolice(r.police);
    // The rest begins with the title's line break and an empty line, so the
    // address comes below the title.
    const double x_reste = x0 + x_texte_carte(f);
    const cadre_texte a = dans_la_zone(zone, x_reste, y0, std::min(x_reste + largeur, droite), bas);
    return imprime_dans_le_cadre(s, texte.reste, a.x, a.y, a.largeur, a.bas).coupé || coupée;
}

}  // namespace

bool dessine_étiquette(surface_page& s, const réglages_étiquettes& r, int numéro, double X, double Y,
                       const QImage& fond)
{
    const feuille_étiquettes& f = r.feuille;
    s.setPolice(r.police);
    if (r.type_sortie == sorties::publipostage) {
        // The block keeps its width and comes left as far as a narrow sheet
        // (A5) or the printer's margins need; what then does not hold within
        // what the printer prints is left out, and the letter told cut.
        const QRectF zone = s.zone_imprimable();
        const double x = std::max(zone.left(), std::min(X, zone.right() - largeur_publipostage));
        const cadre_texte c = dans_la_zone(zone, x, Y, x + largeur_publipostage, zone.bottom());
        return imprime_dans_le_cadre(s, compose_texte(numéro, r.type_sortie), c.x, c.y, c.largeur, c.bas).coupé;
    }
    if (r.type_sortie != sorties::étiquette && !est_carte(r.type_sortie))
        return false;
    if (!fond.isNull()) {
        const double x_fond = X - débord_fond + (est_carte(r.type_sortie) && f.marges_gd ? retrait_marge_gd : 0);
        s.PaintPicture(fond, x_fond, Y, largeur_étiquette(f), hauteur_étiquette(f) - réserve_fond);
    }
    if (est_carte(r.type_sortie))
        return dessine_carte(s, r, numéro, X, Y);
    // The cell stays where the sheet has it; its text is moved in where the
    // cell reaches into the margins the printer cannot print.
    const double x = X + (f.marges_gd ? retrait_marge_gd : 0);
    const cadre_texte c =
        dans_la_zone(s.zone_imprimable(), x, Y, x + largeur_texte(f, r.type_sortie), Y + hauteur_étiquette(f));
    return imprime_dans_le_cadre(s, compose_texte(numéro, r.type_sortie), c.x, c.y, c.largeur, c.bas).coupé;
}

QSizeF taille_modèle(const réglages_étiquettes& r)
{
    if (r.type_sortie == sorties::publipostage)
        return {largeur_publipostage + 2 * bord_modèle_publipostage,
                hauteur_bloc_publipostage + 2 * bord_modèle_publipostage};
    return {largeur_étiquette(r.feuille), hauteur_étiquette(r.feuille)};
}

void dessine_modèle(surface_page& s, const réglages_étiquettes& r, int numéro)
{
    if (r.type_sortie == sorties::publipostage) {
        dessine_étiquette(s, r, numéro, bord_modèle_publipostage, bord_modèle_publipostage, {});
        return;
    }
    dessine_étiquette(s, r, numéro, 0, 0, lit_image(r.fond));
}

QImage image_modèle(const réglages_étiquettes& r, int numéro, double points_par_pouce)
{
    surface_aperçu s(taille_modèle(r), points_par_pouce);
    dessine_modèle(s, r, numéro);
    return s.image();
}

namespace {

fin_impression imprime_la_liste(surface_page& s, const réglages_étiquettes& r, const std::vector<int>& numéros,
                                const suivi_impression& suivi)
{
    const auto entrée = [&](int i) {
        if (suivi.entrée)
            suivi.entrée(i);
    };
    const auto continuer = [&] { return !suivi.continuer || suivi.continuer(); };
    const int nombre = static_cast<int>(numéros.size());
    s.setPolice(r.police);

    // A run stopped: the letters made go, the labels and cards made are
    // dropped; the user is told which, and how many were made.
    const auto interrompt = [&](int faits) { s.interrompt(faits, nombre, unités_imprimées(r.type_sortie)); };
    if (r.type_sortie == sorties::publipostage) {
        for (int i = 0; i < nombre; ++i) {
            entrée(i);
            if (i > 0)
                s.NewPage();
            const int numéro = numéros[static_cast<std::size_t>(i)];
            if (dessine_étiquette(s, r, numéro, x_publipostage, y_publipostage, {}) && suivi.coupée)
                suivi.coupée(numéro);
            if (!continuer() && i + 1 < nombre) {
                interrompt(i + 1);
                return s.EndDoc() ? fin_impression::interrompue : fin_impression::refusée;
            }
        }
        return nombre == 0 || s.EndDoc() ? fin_impression::terminée : fin_impression::refusée;
    }

    if (r.type_sortie != sorties::étiquette && !est_carte(r.type_sortie))
        return fin_impression::terminée;

    const QImage fond = lit_image(r.fond);
    int page = 0;
    for (int i = 0; i < nombre; ++i) {
        const place_étiquette p = place_étiquette_de(r.feuille, i);
        if (p.page > page) {
            s.NewPage();
            page = p.page;
        }
        entrée(i);
        const int numéro = numéros[static_cast<std::size_t>(i)];
        if (dessine_étiquette(s, r, numéro, x_étiquette(r.feuille, p.colonne), y_étiquette(r.feuille, p.ligne), fond) &&
            suivi.coupée)
            suivi.coupée(numéro);
        if (!continuer() && i + 1 < nombre) {
            interrompt(i + 1);
            s.KillDoc();
            return fin_impression::interrompue;
        }
    }
    return s.EndDoc() ? fin_impression::terminée : fin_impression::refusée;
}

}  // namespace

fin_impression imprimer_étiquettes(surface_page& s, const réglages_étiquettes& r, const std::vector<int>& numéros,
                                     const suivi_impression& suivi)
{
    try {
        return imprime_la_liste(s, r, numéros, suivi);
    } catch (...) {
        // Half a run is not sent: the pages made so far go with it.
        s.KillDoc();
        throw;
    }
}

QString titre_étiquettes(const QString& type_sortie)
{
    if (type_sortie == sorties::publipostage)
        return titre_travail(QStringLiteral("publipostage"));
    if (type_sortie == sorties::carte_adh)
        return titre_travail(QStringLiteral("cartes d'adhérents"));
    if (type_sortie == sorties::carte_id)
        return titre_travail(QStringLiteral("cartes de visite"));
    return titre_travail(QStringLiteral("étiquettes"));
}

QString unités_imprimées(const QString& type_sortie)
{
    if (type_sortie == sorties::publipostage)
        return QStringLiteral("lettres");
    return est_carte(type_sortie) ? QStringLiteral("cartes") : QStringLiteral("étiquettes");
}

std::vector<int> étiquettes_coupées(surface_page& s, const réglages_étiquettes& r, const std::vector<int>& numéros)
{
    std::vector<int> coupées;
    const bool lettres = r.type_sortie == sorties::publipostage;
    if (!lettres && r.type_sortie != sorties::étiquette && !est_carte(r.type_sortie))
        return coupées;
    // Drawn as the run draws them, and dropped: nothing reaches the printer.
    for (std::size_t i = 0; i < numéros.size(); ++i) {
        const place_étiquette p = place_étiquette_de(r.feuille, static_cast<int>(i));
        const bool coupée = lettres ? dessine_étiquette(s, r, numéros[i], x_publipostage, y_publipostage, {})
                                    : dessine_étiquette(s, r, numéros[i], x_étiquette(r.feuille, p.colonne),
                                                        y_étiquette(r.feuille, p.ligne), {});
        if (coupée)
            coupées.push_back(numéros[i]);
    }
    s.KillDoc();
    return coupées;
}

QString message_étiquettes_coupées(const std::vector<int>& numéros, bool avant, const QString& type_sortie)
{
    if (numéros.empty())
        return {};
    // A long list would not fit on the screen: the first ones and a count.
    constexpr std::size_t nommés_max = 15;
    QStringList noms;
    for (std::size_t i = 0; i < numéros.size() && i < nommés_max; ++i) {
        const int n = numéros[i];
        QString nom;
        if (numéro_valide(n)) {
            const adhérent& a = données.table_adhérents[static_cast<std::size_t>(n)];
            nom = a.nom_adresse.trimmed();
            if (nom.isEmpty())
                nom = a.identifiant.trimmed();
        }
        noms << (nom.isEmpty() ? QStringLiteral("n° %1").arg(n) : nom);
    }
    if (numéros.size() > nommés_max)
        noms << et_autres(numéros.size() - nommés_max);
    const bool une = numéros.size() == 1;
    // A mailing letter's address block, or a label (a card counts as one).
    const bool lettres = type_sortie == sorties::publipostage;
    const QString quoi =
        une ? (lettres ? QStringLiteral("d'une adresse du publipostage") : QStringLiteral("d'une étiquette"))
            : QStringLiteral("de %1 %2").arg(numéros.size()).arg(lettres ? QStringLiteral("adresses du publipostage")
                                                                         : QStringLiteral("étiquettes"));
    QString début;
    if (avant)
        début = une ? QStringLiteral("Le texte %1 ne tiendra pas en entier dans ce que l'imprimante peut imprimer : "
                                     "ses dernières lignes ne seront pas imprimées.")
                    : QStringLiteral("Le texte %1 ne tiendra pas en entier dans ce que l'imprimante peut imprimer : "
                                     "leurs dernières lignes ne seront pas imprimées.");
    else
        début = une ? QStringLiteral("Le texte %1 ne tient pas en entier : ses dernières lignes n'ont pas été "
                                     "imprimées.")
                    : QStringLiteral("Le texte %1 ne tient pas en entier : leurs dernières lignes n'ont pas été "
                                     "imprimées.");
    return début.arg(quoi) + QStringLiteral("\n\n") + noms.join(QLatin1Char('\n')) +
           (lettres ? QStringLiteral("\n\nChoisissez une police plus petite")
                    : QStringLiteral("\n\nChoisissez une police plus petite ou moins d'étiquettes par page")) +
           (avant ? QStringLiteral(", ou cliquez sur OK pour imprimer quand même.") : QStringLiteral("."));
}
