#include "accounts/annulation.h"

#include "accounts/grilles_comptes.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"

#include <limits>
#include <map>

namespace {

bool compteur_valide(std::int64_t n)
{
    return n >= std::numeric_limits<int16>::min() && n <= std::numeric_limits<int16>::max();
}

// The journal's lines are still the last ones of the ledger, one after the other.
bool journal_contigu(const std::vector<écriture_journalisée>& journal)
{
    for (std::size_t k = 0; k < journal.size(); ++k)
        if (journal[k].indice != données.nombre_lignes_compte - static_cast<int>(journal.size() - 1 - k))
            return false;
    return true;
}

int lit_entier(const QString& texte, int défaut)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? n : défaut;
}

}  // namespace

std::optional<int> défait_dernière_opération()
{
    const std::vector<écriture_journalisée> journal = journal_écritures();
    if (!journal_à_jour() || !journal_contigu(journal)) {
        MsgBox(QStringLiteral("La dernière opération ne peut plus être annulée : des lignes de compte ont été "
                              "ajoutées, retirées ou rechargées depuis, ou des comptes remis à zéro."),
               style_boîte::exclamation);
        return std::nullopt;
    }

    // Every account's figures once all the lines are taken back, checked first.
    std::map<int, figures_du_compte> projetés;
    for (auto e = journal.rbegin(); e != journal.rend(); ++e) {
        auto it = projetés.find(e->compte);
        if (it == projetés.end())
            it = projetés.emplace(e->compte, figures_du(e->compte)).first;
        figures_du_compte& f = it->second;
        const bool débit = e->sens == sens_débit;
        std::int64_t& compteur = débit ? f.débits : f.crédits;
        --compteur;
        if (!compteur_valide(compteur) ||
            __builtin_add_overflow(f.solde, débit ? e->montant.brut : -e->montant.brut, &f.solde) ||
            __builtin_sub_overflow(f.volume, e->montant.brut, &f.volume)) {
            MsgBox(QStringLiteral("Le compte n° %1 ne peut pas être ramené à son état d'avant l'opération : "
                                  "rien n'est annulé.")
                       .arg(e->compte),
                   style_boîte::exclamation);
            return std::nullopt;
        }
    }

    for (const auto& [compte, f] : projetés)
        fixe_figures(compte, f);
    for (const écriture_journalisée& e : journal)
        données.table_lignes_compte[static_cast<std::size_t>(e.indice)] = ligne_de_compte{};
    données.nombre_lignes_compte = static_cast<int16>(données.nombre_lignes_compte - static_cast<int>(journal.size()));
    efface_journal_écritures();
    reprend_sur_disque(journal_posé_à());
    return static_cast<int>(journal.size());
}

void refuse_annulation_hors_listes(int compte)
{
    const QString rien = QStringLiteral(" : aucune ligne d'annulation n'a été créée.");
    QString texte = QStringLiteral("Le compte n° %1 n'existe pas").arg(compte);
    if (compte >= premier_compte_asso && compte < premier_compte_asso + nombre_comptes_asso)
        texte = QStringLiteral("Le compte n° %1 de l'association, sans nom, n'est pas dans les listes des comptes")
                    .arg(compte);
    else
        pour_chaque_adhérent(données, [&](int n, const adhérent& a) {
            if (n == compte)
                texte = QStringLiteral("L'adhérent(e) %1 (compte n° %2) a quitté les listes des comptes")
                            .arg(a.identifiant.trimmed())
                            .arg(compte);
        });
    MsgBox(texte + rien, style_boîte::exclamation);
}

std::optional<ligne_à_annuler> ligne_à_annuler_de(const grille& g, int ligne)
{
    if (g.Cols() < 14 || ligne < g.FixedRows() || ligne < 1 || ligne >= g.Rows())
        return std::nullopt;
    const auto cellule = [&](int c) { return g.TextMatrix(ligne, c); };
    ligne_à_annuler a;
    a.description_ligne = cellule(2);
    a.rétablit = a.description_ligne.startsWith(préfixe_annulation);
    a.description = a.rétablit ? a.description_ligne.mid(préfixe_annulation.size())
                               : préfixe_annulation + a.description_ligne;
    a.montant = cellule(3) + cellule(4);
    a.code_rubrique = cellule(8);
    a.genre = lit_entier(cellule(9), -1);
    const QString étiquette = cellule(10);
    const auto& catégories = données.catégories_public;
    for (std::size_t k = 0; k < catégories.size(); ++k)
        if (!étiquette.trimmed().isEmpty() && catégories[k].en_texte() == étiquette)
            a.catégorie = static_cast<int>(k);

    const int propriétaire = lit_entier(cellule(12), 0), partenaire = lit_entier(cellule(13), 0);
    monnaie crédit;
    const bool ligne_de_débit = !lit_montant(cellule(3), crédit) || crédit.brut == 0;
    a.crédité = ligne_de_débit ? propriétaire : partenaire;
    a.débité = ligne_de_débit ? partenaire : propriétaire;
    return a;
}

int ligne_montrée(const grille& g, int ligne)
{
    if (g.Cols() < 14 || ligne < 1 || ligne >= g.Rows())
        return 0;
    const QString description = g.TextMatrix(ligne, 2);
    for (int i = données.nombre_lignes_compte; i >= 1; --i) {
        if (données.table_lignes_compte[static_cast<std::size_t>(i)].description != description)
            continue;
        const QStringList champs = compose_ligne_écriture(i).split(QLatin1Char('\t'));
        bool même = champs.size() >= 14;
        for (int c = 0; même && c < 14; ++c)
            même = c == 6 || c == 7 || champs[c] == g.TextMatrix(ligne, c);  // names may have changed
        if (même)
            return i;
    }
    return 0;
}

std::optional<prélèvement_enregistré> prélèvement_de_l_échange(int indice)
{
    const auto ligne = [](int i) -> const ligne_de_compte* {
        return i >= 1 && i <= données.nombre_lignes_compte ? &données.table_lignes_compte[static_cast<std::size_t>(i)]
                                                          : nullptr;
    };
    const ligne_de_compte* l = ligne(indice);
    if (!l)
        return std::nullopt;
    // The exchange's pair: its debit line, then its credit line.
    const int débit = l->sens == QLatin1String("1") ? indice : indice - 1;
    const ligne_de_compte *d = ligne(débit), *c = ligne(débit + 1), *pd = ligne(débit + 2), *pc = ligne(débit + 3);
    if (!d || !c || !pd || !pc || d->sens != QLatin1String("1") || c->sens != QLatin1String("2") ||
        c->compte != d->partenaire || c->partenaire != d->compte || c->montant != d->montant)
        return std::nullopt;
    // Its levy: the credited member pays, an association account receives,
    // under the description the recording gives it.
    if (pd->sens != QLatin1String("1") || pc->sens != QLatin1String("2") || pd->compte != c->compte ||
        pc->compte != pd->partenaire || pc->partenaire != pd->compte || pc->montant != pd->montant ||
        pd->compte >= premier_compte_asso || pd->partenaire < premier_compte_asso ||
        !pd->description.startsWith(QLatin1String("~ ")) ||
        !pd->description.endsWith(QStringLiteral("% sur ") + d->description))
        return std::nullopt;
    // A levy given back already (its own line cancelled, or the exchange
    // cancelled once before) is not given back a second time. A later
    // return may be that of a later levy just like it: this one is given
    // back only while the returns after it do not outnumber those levies.
    int pareils_après = 0, rendus_après = 0;
    for (int i = débit + 4; i <= données.nombre_lignes_compte; ++i) {
        const ligne_de_compte& r = données.table_lignes_compte[static_cast<std::size_t>(i)];
        if (r.sens != QLatin1String("1") || r.montant != pd->montant)
            continue;
        if (r.compte == pd->compte && r.partenaire == pd->partenaire && r.description == pd->description)
            ++pareils_après;
        else if (r.compte == pc->compte && r.partenaire == pd->compte &&
                 r.description == préfixe_annulation + pd->description)
            ++rendus_après;
    }
    if (rendus_après > pareils_après)
        return std::nullopt;
    return prélèvement_enregistré{pd->compte, pd->partenaire, pd->montant, pd->description};
}

bool enregistre_annulation(const saisie_échange& s, bool rétablit, const std::vector<grille*>& grilles,
                           const std::optional<prélèvement_enregistré>& prélèvement)
{
    saisie_échange sans_prélèvement = s;
    sans_prélèvement.prélèvement_validé = monnaie{};
    sans_prélèvement.prélèvement.sans_prélèvement = true;
    std::optional<std::vector<mouvement_à_poster>> lignes = lignes_échange(sans_prélèvement);
    if (!lignes)
        return false;
    if (prélèvement && !rétablit) {
        // The levy goes back to the member who paid it, in the same posting.
        champs_ligne champs;
        champs.date_opération = s.date_opération;
        champs.description = préfixe_annulation + prélèvement->description;
        lignes->push_back({sens_débit, prélèvement->reçoit, prélèvement->prélevé, prélèvement->montant, champs});
        lignes->push_back({sens_crédit, prélèvement->prélevé, prélèvement->reçoit, prélèvement->montant, champs});
    }
    if (!poste_lignes(*lignes, grilles))
        return false;
    efface_journal_écritures();
    if (rétablit)
        return true;

    // Posted: the reverse movement counted one more in its own direction and
    // added the amount to the volume. One less in each direction and the
    // amount twice off the volume leave the reverse movement uncounted and
    // take the cancelled one off; this only lowers figures, so it cannot fail.
    for (const mouvement_à_poster& m : *lignes) {
        figures_du_compte f = figures_du(m.compte);
        for (std::int64_t* compteur : {&f.débits, &f.crédits})
            if (*compteur > 0)
                --*compteur;
        for (int fois = 0; fois < 2; ++fois)
            f.volume = f.volume > m.montant.brut ? f.volume - m.montant.brut : 0;
        fixe_figures(m.compte, f);
    }
    return true;
}
