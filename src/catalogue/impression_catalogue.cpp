#include "catalogue/impression_catalogue.h"

#include "catalogue/additifs.h"
#include "catalogue/composition.h"
#include "catalogue/grille_catalogue.h"
#include "catalogue/mesures.h"
#include "catalogue/parcours_apercu.h"
#include "catalogue/sommaire.h"
#include "data/dialogues.h"
#include "data/modele.h"

#include <algorithm>
#include <exception>

namespace {

const QString crlf = QStringLiteral("\r\n");

// Sends the sides one by one: each as a print job, or each as a page of one
// document.
class envoi_faces {
public:
    envoi_faces(surface_page& s, const grille& g, bool un_travail_par_face)
        : papier_(cible_papier(s)), g_(g), séparées_(un_travail_par_face)
    {
    }
    int faces_à_envoyer = 0;  // the sides of the whole print
    // The title page is settled before anything is printed, when one of the
    // sides holds it: false when the user gave it up.
    bool sommaire_accepté(bool imprimé)
    {
        if (!imprimé || données.cat_sommaire[static_cast<std::size_t>(indice_catalogue())] != 1)
            return true;
        papier_.sommaire = vérifie_sommaire(papier_);
        return *papier_.sommaire != place_sommaire::refusée;
    }
    issue_impression face(const face_feuille& f)
    {
        if (!séparées_ && entamé_)
            papier_.surface.NewPage();
        entamé_ = true;
        if (!imprime_face(papier_, g_, f)) {
            abandonne();
            return issue_impression::arrêtée;
        }
        if (séparées_ && !papier_.surface.EndDoc()) {
            // The printer took no more: the sides that went are told with
            // the refusal.
            if (envoyées_ > 0 && papier_.surface.sortie_fermée())
                papier_.surface.interrompt(envoyées_, faces_à_envoyer, QStringLiteral("faces"));
            return issue_impression::échouée;
        }
        envoyées_ += séparées_;
        return issue_impression::terminée;
    }
    // The sides of a pass, each job named after it ("recto 3/78").
    issue_impression faces(const std::vector<face_feuille>& liste, const QString& passe)
    {
        for (std::size_t k = 0; k < liste.size(); ++k) {
            nomme(QStringLiteral("%1 %2/%3").arg(passe).arg(k + 1).arg(liste.size()));
            if (const issue_impression i = face(liste[k]); i != issue_impression::terminée)
                return i;
        }
        return issue_impression::terminée;
    }
    // The name of the print jobs to come: the catalogue or supplement, and
    // which of its sides when each is a job of its own.
    void nomme(const QString& partie)
    {
        const QString document = indice_catalogue() == 0 ? QStringLiteral("additif") : QStringLiteral("catalogue");
        papier_.surface.nomme_document(
            titre_travail(séparées_ && !partie.isEmpty() ? document + QStringLiteral(", ") + partie : document));
    }
    issue_impression termine()
    {
        if (séparées_ || !entamé_)
            return issue_impression::terminée;
        entamé_ = false;
        return papier_.surface.EndDoc() ? issue_impression::terminée : issue_impression::échouée;
    }
    // Each side is a job of a printer of its own (not the pages of a file).
    bool un_travail_par_face() const { return séparées_; }
    // Nothing of the job under way reaches the printer.
    void abandonne()
    {
        papier_.surface.KillDoc();
        entamé_ = false;
    }

private:
    cible_page papier_;
    const grille& g_;
    bool séparées_;
    bool entamé_ = false;
    int envoyées_ = 0;  // sides that went, each a job
};

bool contient_page_zéro(const std::vector<face_feuille>& faces)
{
    return std::any_of(faces.begin(), faces.end(), [](const face_feuille& f) { return f.gauche == 0 || f.droite == 0; });
}

// The printer (or anything under it) failed while a page was drawn: the user
// is told, the job under way dropped.
issue_impression échec(envoi_faces& envoi, const std::exception& e)
{
    envoi.abandonne();
    MsgBox(QString::fromUtf8(e.what()), style_boîte::ok);
    return issue_impression::échouée;
}

bool pause_recto_verso()
{
    const QString texte =
        QStringLiteral("Replacez vos feuilles si vous voulez des recto/verso et appuyez sur OK.") + crlf +
        QStringLiteral("Attention! L'imprimante peut marquer des temps d'arrêt entre chaque feuille. Si vous faites "
                       "des recto verso, assurez-vous que tous les rectos sont bien imprimés avant de cliquer OK :-)");
    return MsgBox(texte, style_boîte::ok_annuler | style_boîte::information) == rép_ok;
}

void question_fin()
{
    const bool additif = indice_catalogue() == 0;
    QString texte = additif ? QStringLiteral("Vous venez d'éditer un additif,")
                            : QStringLiteral("Vous venez d'éditer le catalogue,");
    texte += QStringLiteral(" voulez-vous que Trovane mette à jour le statut d'appartenance aux additifs des "
                            "adhérents et des propositions :") +
             crlf +
             QStringLiteral("Les nouveaux adhérents, les nouvelles propositions et les propositions supprimées "
                            "n'apparaîtront plus dans les additifs.") +
             crlf +
             QStringLiteral("Cette opération peut aussi être réalisée en cliquant à droite dans les grilles de la "
                            "page de départ ou dans les pages ajouter/modifier/supprimer");
    if (additif)
        texte += crlf +
                 QStringLiteral("ATTENTION ! Avant de cliquer OUI, assurez-vous que votre additif est correct, dans "
                                "le cas contraire vous devriez modifier une à une l'état des propositions et des "
                                "adhérents dans les pages ajouter/modifier/supprimer pour le rééditer.") +
                 crlf +
                 QStringLiteral("Si vous cliquez non, les données de cet additif se cumuleront avec les données du "
                                "prochain additif.");
    int style = style_boîte::oui_non | style_boîte::question;
    if (additif)
        style |= style_boîte::défaut_bouton2;
    if (MsgBox(texte, style) != rép_oui)
        return;
    enlève_additif_offres_demandes();
    enlève_additif_adhérents();
}

}  // namespace

ordre_feuilles ordre_livret(int pages)
{
    ordre_feuilles ordre;
    const int feuilles = (std::max(pages, 1) + 3) / 4;
    const int d = 4 * feuilles - 1;
    for (int i = 1; i <= d / 2; i += 2)
        ordre.recto.push_back({i, d - i});
    for (int i = (d + 1) / 2 + 1; i <= d; i += 2)
        ordre.verso.push_back({i, d - i});
    return ordre;
}

ordre_feuilles ordre_recto_verso(int pages)
{
    ordre_feuilles ordre;
    const int m = std::max(pages, 1) + std::max(pages, 1) % 2;
    for (int p = 0; p <= m - 2; p += 2)
        ordre.recto.push_back({p});
    for (int p = m - 1; p >= 1; p -= 2)
        ordre.verso.push_back({p});
    return ordre;
}

std::vector<face_feuille> faces_par_feuille(const ordre_feuilles& ordre)
{
    std::vector<face_feuille> faces;
    const std::size_t n = ordre.recto.size();
    for (std::size_t k = 0; k < n; ++k) {
        face_feuille devant = ordre.recto[k];
        // The back of the k-th side of the first pass is printed last but k in
        // the second.
        face_feuille dos = k < ordre.verso.size() ? ordre.verso[ordre.verso.size() - 1 - k] : face_feuille{-1};
        const auto première = [](const face_feuille& f) {
            return f.droite < 0 ? f.gauche : std::min(f.gauche, f.droite);
        };
        if (dos.gauche >= 0 && première(dos) < première(devant))
            std::swap(devant, dos);
        faces.push_back(devant);
        if (dos.gauche >= 0)
            faces.push_back(dos);
    }
    return faces;
}

QString étiquette_face(const face_feuille& f)
{
    if (f.droite < 0)
        return QString::number(f.gauche);
    return QString::number(f.gauche) + QStringLiteral(" / ") + QString::number(f.droite);
}

bool imprime_face(cible_page& papier, const grille& g, const face_feuille& f)
{
    if (!imprime_page(papier, g, f.gauche, false))
        return false;
    return f.droite < 0 || imprime_page(papier, g, f.droite, true);
}

namespace {

issue_impression imprime_tout(envoi_faces& envoi, bool double_a5, bool page_à_page)
{
    const int pages = dernière_page_catalogue + 1;
    if (page_à_page) {
        if (double_a5) {
            MsgBox(QStringLiteral("L'impression page à page d'un catalogue en double A5 est impossible."),
                   style_boîte::information);
            return issue_impression::refusée;
        }
        if (!envoi.sommaire_accepté(true))
            return issue_impression::arrêtée;
        envoi.faces_à_envoyer = pages;
        for (int p = 0; p < pages; ++p) {
            envoi.nomme(QStringLiteral("page %1/%2").arg(p + 1).arg(pages));
            if (const issue_impression i = envoi.face({p}); i != issue_impression::terminée)
                return i;
        }
        envoi.nomme({});
        return envoi.termine();
    }
    const ordre_feuilles ordre = double_a5 ? ordre_livret(pages) : ordre_recto_verso(pages);
    if (!envoi.sommaire_accepté(true))
        return issue_impression::arrêtée;
    envoi.faces_à_envoyer = static_cast<int>(ordre.recto.size() + ordre.verso.size());
    // A file takes the sheets in order, front and back: no stack to put back.
    if (!envoi.un_travail_par_face()) {
        if (const issue_impression i = envoi.faces(faces_par_feuille(ordre), {}); i != issue_impression::terminée)
            return i;
        envoi.nomme({});
        return envoi.termine();
    }
    if (const issue_impression i = envoi.faces(ordre.recto, QStringLiteral("recto")); i != issue_impression::terminée)
        return i;
    if (!pause_recto_verso()) {
        // What was printed stays printed, in a file too.
        envoi.nomme({});
        const issue_impression i = envoi.termine();
        return i == issue_impression::terminée ? issue_impression::arrêtée : i;
    }
    if (const issue_impression i = envoi.faces(ordre.verso, QStringLiteral("verso")); i != issue_impression::terminée)
        return i;
    envoi.nomme({});
    return envoi.termine();
}

}  // namespace

issue_impression imprime_catalogue(surface_page& imprimante, const grille& g, bool page_à_page,
                                   bool un_travail_par_face)
{
    commande_aperçu.clear();
    const bool double_a5 = données.cat_format[static_cast<std::size_t>(indice_catalogue())] == 1;
    envoi_faces envoi(imprimante, g, un_travail_par_face);
    issue_impression issue;
    // The sides, each a job of its own, are one print: a stopped printer is
    // asked about once, and a printer that takes no more is told with the
    // sides that went.
    if (un_travail_par_face)
        imprimante.commence_suite();
    try {
        issue = imprime_tout(envoi, double_a5, page_à_page);
    } catch (const std::exception& e) {
        issue = échec(envoi, e);
    }
    if (un_travail_par_face && !imprimante.termine_suite() && issue == issue_impression::terminée)
        issue = issue_impression::échouée;
    if (issue != issue_impression::terminée)
        return issue;
    // An archive is consulted, never changed: its supplement marks stay.
    if (données.type_fichier != QLatin1String("archive"))
        question_fin();
    return issue;
}

bool catalogue_imprimable(const grille& g, const surface_page& imprimante)
{
    const QString raison = catalogue_à_refaire(g, imprimante);
    if (!raison.isEmpty())
        MsgBox(raison, style_boîte::exclamation);
    return raison.isEmpty();
}

issue_impression imprime_une_face(surface_page& imprimante, const grille& g, const face_feuille& face)
{
    envoi_faces envoi(imprimante, g, true);
    envoi.nomme(QStringLiteral("page ") + étiquette_face(face));
    try {
        if (!envoi.sommaire_accepté(contient_page_zéro({face})))
            return issue_impression::arrêtée;
        return envoi.face(face);
    } catch (const std::exception& e) {
        return échec(envoi, e);
    }
}
