#include "accounts/annulation.h"

#include "accounts/grilles_comptes.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"

#include <algorithm>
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

namespace {

const ligne_de_compte* ligne_du_livre(int i)
{
    return i >= 1 && i <= données.nombre_lignes_compte ? &données.table_lignes_compte[static_cast<std::size_t>(i)]
                                                      : nullptr;
}

bool débit(const ligne_de_compte* l) { return l && l->sens == QLatin1String("1"); }
bool crédit(const ligne_de_compte* l) { return l && l->sens == QLatin1String("2"); }

// The debit line of the pair that ledger line i belongs to: a pair is its
// debit line, then the credit line of its partner, of the same amount.
int débit_de_la_paire(int i)
{
    const ligne_de_compte* l = ligne_du_livre(i);
    const int d = débit(l) ? i : i - 1;
    const ligne_de_compte *ld = ligne_du_livre(d), *lc = ligne_du_livre(d + 1);
    if (!débit(ld) || !crédit(lc) || lc->compte != ld->partenaire || lc->partenaire != ld->compte ||
        lc->montant != ld->montant)
        return 0;
    return d;
}

bool compte_de_membre(int compte) { return compte >= 1 && compte < premier_compte_asso; }
bool compte_de_l_asso(int compte) { return compte >= premier_compte_asso; }

// The levy that the pair of debit line d took on the exchange of debit line
// échange: the paid member pays an association account, under the
// description the recording gives it.
std::optional<prélèvement_enregistré> prélèvement_de_la_paire(int d, int échange)
{
    const ligne_de_compte *pd = ligne_du_livre(d), *e = ligne_du_livre(échange);
    if (d == 0 || échange == 0 || !pd || !e || débit_de_la_paire(d) != d || débit_de_la_paire(échange) != échange ||
        pd->compte != e->partenaire || !compte_de_membre(pd->compte) || !compte_de_l_asso(pd->partenaire) ||
        !pd->description.startsWith(QLatin1String("~ ")) ||
        !pd->description.endsWith(QStringLiteral("% sur ") + e->description))
        return std::nullopt;
    return prélèvement_enregistré{pd->compte, pd->partenaire, pd->montant, pd->description};
}

bool même_prélèvement(const prélèvement_enregistré& p, const ligne_de_compte& l, int paye, int reçoit,
                      const QString& description)
{
    return l.sens == QLatin1String("1") && l.compte == paye && l.partenaire == reçoit && l.montant == p.montant &&
           l.description == description;
}

// What the whole ledger holds of one kind of levy (the same member, the same
// association account, amount and description: such levies are
// interchangeable) and of the exchanges it was taken on.
struct décompte_prélèvement {
    int prélevés = 0;  // levies of that kind, however recorded
    int rendus = 0;    // their returns
    int échanges = 0;  // exchanges recorded with such a levy
    int annulés = 0;   // cancellations of those exchanges
    int debout() const { return prélevés - rendus; }
    // The levies owed by the exchanges that stand, with en_plus exchanges
    // more recorded and annulés_en_plus more cancelled.
    int dus(int en_plus, int annulés_en_plus) const
    {
        const int e = échanges + en_plus;
        return e - std::min(annulés + annulés_en_plus, e);
    }
};

décompte_prélèvement décompte(const prélèvement_enregistré& p)
{
    décompte_prélèvement n;
    // The exchanges that drew it: their payer, amount and description.
    struct échange {
        int payeur;
        monnaie montant;
        QString description;
    };
    std::vector<échange> échanges;
    for (int i = 1; i <= données.nombre_lignes_compte; ++i) {
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(i)];
        if (même_prélèvement(p, l, p.prélevé, p.reçoit, p.description)) {
            ++n.prélevés;
            if (prélèvement_de_la_paire(i, i - 2)) {
                const ligne_de_compte* e = ligne_du_livre(i - 2);
                ++n.échanges;
                échanges.push_back({e->compte, e->montant, e->description});
            }
        } else if (même_prélèvement(p, l, p.reçoit, p.prélevé, préfixe_annulation + p.description)) {
            ++n.rendus;
        }
    }
    if (échanges.empty())
        return n;
    // A cancellation: the paid member pays the payer back, under "annul.".
    for (int i = 1; i <= données.nombre_lignes_compte; ++i) {
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(i)];
        if (l.sens != QLatin1String("1") || l.compte != p.prélevé || !l.description.startsWith(préfixe_annulation))
            continue;
        for (const échange& e : échanges)
            if (l.partenaire == e.payeur && l.montant == e.montant &&
                l.description == préfixe_annulation + e.description) {
                ++n.annulés;
                break;
            }
    }
    return n;
}

void refuse_prélèvement(const QString& texte)
{
    MsgBox(texte + QStringLiteral(" : aucune ligne d'annulation n'a été créée."), style_boîte::exclamation);
}

}  // namespace

std::optional<prélèvement_enregistré> prélèvement_de_l_échange(int indice)
{
    const int d = débit_de_la_paire(indice);
    if (d == 0)
        return std::nullopt;
    std::optional<prélèvement_enregistré> p = prélèvement_de_la_paire(d + 2, d);
    // Given back only while, this exchange cancelled, more levies of its
    // kind would stand than the exchanges left standing owe.
    if (!p)
        return std::nullopt;
    const décompte_prélèvement n = décompte(*p);
    if (n.debout() <= n.dus(0, 1))
        return std::nullopt;
    return p;
}

std::optional<std::optional<prélèvement_enregistré>> prélèvement_de_l_annulation(int indice, bool rétablit)
{
    const int d = débit_de_la_paire(indice);
    const ligne_de_compte* l = ligne_du_livre(d);
    if (!l)
        return std::optional<prélèvement_enregistré>{};
    if (!rétablit) {
        // A levy line of its own: given back while one of its kind stands.
        if (compte_de_membre(l->compte) && compte_de_l_asso(l->partenaire) &&
            l->description.startsWith(QLatin1String("~ "))) {
            if (décompte({l->compte, l->partenaire, l->montant, l->description}).debout() <= 0) {
                refuse_prélèvement(QStringLiteral("Le prélèvement « %1 » a déjà été rendu").arg(l->description));
                return std::nullopt;
            }
            return std::optional<prélèvement_enregistré>{};
        }
        return prélèvement_de_l_échange(d);
    }
    // The return of a levy, cancelled: the levy is taken again while fewer
    // levies of its kind stand than the standing exchanges owe.
    if (compte_de_l_asso(l->compte) && compte_de_membre(l->partenaire) &&
        l->description.startsWith(préfixe_annulation + QStringLiteral("~ "))) {
        const prélèvement_enregistré p{l->partenaire, l->compte, l->montant,
                                       l->description.mid(préfixe_annulation.size())};
        const décompte_prélèvement n = décompte(p);
        if (n.debout() >= n.dus(0, 0)) {
            refuse_prélèvement(QStringLiteral("Le prélèvement « %1 » est déjà repris").arg(p.description));
            return std::nullopt;
        }
        return std::optional<prélèvement_enregistré>{};
    }
    // A cancellation that gave the exchange's levy back (the pair after it):
    // the exchange recorded again takes it again, while the exchanges then
    // standing owe more levies of its kind than stand.
    const ligne_de_compte* r = ligne_du_livre(d + 2);
    if (!r || débit_de_la_paire(d + 2) != d + 2 || r->partenaire != l->compte || !compte_de_l_asso(r->compte) ||
        !l->description.startsWith(préfixe_annulation) ||
        !r->description.startsWith(préfixe_annulation + QStringLiteral("~ ")) ||
        !r->description.endsWith(QStringLiteral("% sur ") + l->description.mid(préfixe_annulation.size())))
        return std::optional<prélèvement_enregistré>{};
    const prélèvement_enregistré p{r->partenaire, r->compte, r->montant, r->description.mid(préfixe_annulation.size())};
    const décompte_prélèvement n = décompte(p);
    if (n.debout() >= n.dus(1, 0))
        return std::optional<prélèvement_enregistré>{};
    return std::optional<prélèvement_enregistré>{p};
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
    if (prélèvement) {
        // The levy goes back to the member who paid it, or is taken again
        // from him with the exchange recorded again, in the same posting.
        champs_ligne champs;
        champs.date_opération = s.date_opération;
        champs.description = (rétablit ? QString() : préfixe_annulation) + prélèvement->description;
        const int paye = rétablit ? prélèvement->prélevé : prélèvement->reçoit;
        const int reçoit = rétablit ? prélèvement->reçoit : prélèvement->prélevé;
        lignes->push_back({sens_débit, paye, reçoit, prélèvement->montant, champs});
        lignes->push_back({sens_crédit, reçoit, paye, prélèvement->montant, champs});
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
