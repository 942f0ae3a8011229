#include "accounts/annulation.h"

#include "accounts/grilles_comptes.h"
#include "data/dialogues.h"
#include "data/fichier_donnees.h"
#include "data/reponses.h"
#include "data_windows/archivage.h"

#include <algorithm>
#include <functional>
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
        texte = QStringLiteral("Le compte n° %1 de l'association, sans nom, n'est pas dans les listes des comptes "
                               "(donnez-lui de nouveau son nom dans les paramètres)")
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
    const auto montre = [&](long i) {
        if (i < 1 || i > données.nombre_lignes_compte ||
            données.table_lignes_compte[static_cast<std::size_t>(i)].description != g.TextMatrix(ligne, 2))
            return false;
        const QStringList champs = compose_ligne_écriture(static_cast<int>(i)).split(QLatin1Char('\t'));
        bool même = champs.size() >= 14;
        for (int c = 0; même && c < 14; ++c)
            même = c == 6 || c == 7 || champs[c] == g.TextMatrix(ligne, c);  // names may have changed
        return même;
    };
    // The line the row was drawn from, while it still stands there.
    if (montre(g.RowData(ligne)))
        return static_cast<int>(g.RowData(ligne));
    int trouvée = 0;
    for (int i = données.nombre_lignes_compte; i >= 1; --i)
        if (montre(i)) {
            if (trouvée != 0)
                return -1;
            trouvée = i;
        }
    return trouvée;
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

// What a pair of lines is in the ledger's story of levies.
enum class nature_paire { échange, prélèvement, annulation, rendu };

nature_paire nature_de(const ligne_de_compte& l)
{
    if (compte_de_membre(l.compte) && compte_de_l_asso(l.partenaire) && l.description.startsWith(QLatin1String("~ ")))
        return nature_paire::prélèvement;
    if (compte_de_l_asso(l.compte) && compte_de_membre(l.partenaire) &&
        l.description.startsWith(préfixe_annulation + QStringLiteral("~ ")))
        return nature_paire::rendu;
    if (l.description.startsWith(préfixe_annulation))
        return nature_paire::annulation;
    return nature_paire::échange;
}

// The kind of a pair: what a cancellation, a return or a levy taken again
// must share with what it answers (accounts, amount, description).
QString sorte(int payeur, int payé, const monnaie& montant, const QString& description)
{
    return QStringLiteral("%1|%2|%3|").arg(payeur).arg(payé).arg(montant.brut) + description;
}

QString sorte_de(const ligne_de_compte& l)
{
    switch (nature_de(l)) {
    case nature_paire::échange:
    case nature_paire::prélèvement:
        return sorte(l.compte, l.partenaire, l.montant, l.description);
    default:  // the reverse of what it answers, under "annul."
        return sorte(l.partenaire, l.compte, l.montant, l.description.mid(préfixe_annulation.size()));
    }
}

// The return that pair r is of the levy of the cancelled exchange just before it.
bool rendu_avec_l_annulation(int r)
{
    const ligne_de_compte *lr = ligne_du_livre(r), *c = ligne_du_livre(r - 2);
    return lr && c && débit_de_la_paire(r - 2) == r - 2 && nature_de(*lr) == nature_paire::rendu &&
           nature_de(*c) == nature_paire::annulation && lr->partenaire == c->compte &&
           lr->description.endsWith(QStringLiteral("% sur ") + c->description.mid(préfixe_annulation.size()));
}

// The return that pair r is of the levy of the cancelled exchange just before
// it, as the matching found it: the levy it answered is that exchange's (an
// exemption recorded just after a cancellation that gave no levy back is not),
// or that exchange is no longer in the file.
bool rendu_avec_son_annulation(const appariement_prélèvements& a, int r)
{
    if (!rendu_avec_l_annulation(r))
        return false;
    const int e = a.répond_à[static_cast<std::size_t>(r - 2)], p = a.répond_à[static_cast<std::size_t>(r)];
    return e == 0 || (p != 0 && a.échange[static_cast<std::size_t>(p)] == e);
}

// Where the file alone cannot tell whether a levy goes with the line
// cancelled: asked, naming the alike line. True with it, false without;
// nothing on "Annuler".
std::optional<bool> avec_le_prélèvement(const QString& texte, const ligne_de_compte& pareille, const QString& avec,
                                        const QString& sans)
{
    const int r = MsgBox(texte.arg(pareille.compte).arg(texte_affiché(pareille.solde)) + QStringLiteral("\r\n[Oui] ") +
                             avec + QStringLiteral("\r\n[Non] ") + sans +
                             QStringLiteral("\r\n[Annuler] ne crée aucune ligne d'annulation"),
                         style_boîte::oui_non_annuler | style_boîte::question);
    if (r == rép_oui || r == rép_non)
        return r == rép_oui;
    return std::nullopt;
}

void refuse_prélèvement(const QString& texte, const QString& issue = {})
{
    MsgBox(texte + QStringLiteral(" : aucune ligne d'annulation n'a été créée.") + issue, style_boîte::exclamation);
}

prélèvement_enregistré prélèvement_de_la_ligne(int l)
{
    const ligne_de_compte& p = données.table_lignes_compte[static_cast<std::size_t>(l)];
    return {p.compte, p.partenaire, p.montant, p.description, l};
}

// A levy goes back to an association account that the lists still hold.
bool compte_du_prélèvement_nommé(const prélèvement_enregistré& p)
{
    if (p.reçoit >= premier_compte_asso + nombre_comptes_asso || compte_asso_nommé(données, p.reçoit))
        return true;
    refuse_prélèvement(QStringLiteral("Le prélèvement « %1 » est au compte n° %2 de l'association, qui n'a plus de "
                                      "nom : donnez-lui de nouveau son nom dans les paramètres, puis annulez la ligne")
                           .arg(p.description)
                           .arg(p.reçoit));
    return false;
}

}  // namespace

appariement_prélèvements apparie_prélèvements()
{
    const int n = données.nombre_lignes_compte;
    appariement_prélèvements a;
    a.réponse.assign(static_cast<std::size_t>(n) + 2, 0);
    a.répond_à = a.réponse;
    a.prélèvement = a.réponse;
    a.échange = a.réponse;
    const auto at = [](std::vector<int>& v, int i) -> int& { return v[static_cast<std::size_t>(i)]; };
    // What stands of each kind, oldest first: a line answers the one the
    // treasurer clicked when the session knows it; else the oldest alike
    // that no later answer is known to have clicked.
    std::map<QString, std::vector<int>> échanges, prélèvements, rendus, exemptés_annulés;
    const std::map<int, int> connues = réponses_retenues();
    std::map<int, int> cliquées;  // answered pair: how many later answers clicked it
    for (const auto& [r, c] : connues)
        ++cliquées[c];
    const auto premier = [&](int qui, std::vector<int>& v, const std::function<bool(int)>& convient) {
        const auto connue = connues.find(qui);
        const auto libre = [&](int i) { return at(a.réponse, i) == 0 && convient(i); };
        if (connue != connues.end()) {
            const bool là = std::find(v.begin(), v.end(), connue->second) != v.end();
            return là && libre(connue->second) ? connue->second : 0;
        }
        for (int tour = 0; tour < 2; ++tour)
            for (int i : v)
                if (libre(i) && (tour == 1 || !cliquées.contains(i)))
                    return i;
        return 0;
    };
    const auto répond = [&](int qui, int quoi) {
        at(a.réponse, quoi) = qui;
        at(a.répond_à, qui) = quoi;
        if (const auto connue = connues.find(qui); connue != connues.end())
            if (const auto c = cliquées.find(connue->second); c != cliquées.end() && --c->second == 0)
                cliquées.erase(c);
    };
    const auto prélèvement_debout = [&](int e) {
        const int l = at(a.prélèvement, e);
        return l != 0 && at(a.réponse, l) == 0;
    };
    // A return answers a levy of its kind that stands.
    const auto rend = [&](int r) {
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(r)];
        if (const int p = premier(r, prélèvements[sorte_de(l)], [](int) { return true; }))
            répond(r, p);
        rendus[sorte_de(l)].push_back(r);
    };
    for (int d = 1; d <= n; ++d) {
        if (débit_de_la_paire(d) != d)
            continue;
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(d)];
        const QString k = sorte_de(l);
        switch (nature_de(l)) {
        case nature_paire::échange:
            // Without a levy of its own, it may be an exchange whose levy was
            // exempted, recorded again by cancelling its cancellation: it
            // stands for it, with its exemption.
            if (!prélèvement_de_la_paire(d + 2, d))
                if (const int c = premier(d, exemptés_annulés[k], [&](int c) {
                        const int p = at(a.prélèvement, at(a.répond_à, c));
                        return p != 0 && at(a.réponse, p) != 0;
                    })) {
                    const int e = at(a.répond_à, c), p = at(a.prélèvement, e);
                    répond(d, c);
                    at(a.prélèvement, d) = p;
                    at(a.échange, p) = d;
                    at(a.prélèvement, e) = 0;
                }
            // Recorded again by cancelling a cancellation, as the record
            // knows: that cancellation is answered.
            if (const auto c = connues.find(d); c != connues.end() && at(a.répond_à, d) == 0 &&
                                                débit_de_la_paire(c->second) == c->second &&
                                                nature_de(*ligne_du_livre(c->second)) == nature_paire::annulation &&
                                                at(a.réponse, c->second) == 0)
                répond(d, c->second);
            échanges[k].push_back(d);
            break;
        case nature_paire::prélèvement:
            if (prélèvement_de_la_paire(d, d - 2)) {
                at(a.prélèvement, d - 2) = d;
                at(a.échange, d) = d - 2;
                prélèvements[k].push_back(d);
            } else if (const int r = premier(d, rendus[k], [&](int r) { return !rendu_avec_son_annulation(a, r); })) {
                // An exemption cancelled: the levy it gave back is taken again;
                // when that levy is no longer in the file, this line stands for it.
                répond(d, r);
                if (const int p = at(a.répond_à, r))
                    at(a.réponse, p) = 0;
                else
                    prélèvements[k].push_back(d);
            } else {
                prélèvements[k].push_back(d);
            }
            break;
        case nature_paire::annulation: {
            // With the return of its levy, it answers an exchange whose levy
            // of that kind stands; without, one that owes none, if any. A
            // return-like line after it while no exchange of its kind has
            // that levy is an exemption, read on its own, when a levy of that
            // kind on an exchange and an exchange owing none are there for
            // it; else its exchange and levy are no longer in the file: the
            // cancellation answers nothing, the return only a levy whose
            // exchange is not in the file either.
            const int r = d + 2;
            const bool avec_rendu = rendu_avec_l_annulation(r);
            const QString sorte_rendu = avec_rendu ? sorte_de(données.table_lignes_compte[static_cast<std::size_t>(r)])
                                                   : QString();
            const auto levée = [&](int e) {
                return prélèvement_debout(e) &&
                       sorte_de(données.table_lignes_compte[static_cast<std::size_t>(at(a.prélèvement, e))]) ==
                           sorte_rendu;
            };
            int e = avec_rendu ? premier(d, échanges[k], levée) : 0;
            const bool rendu = e != 0;
            const bool exemption_après =
                avec_rendu && !rendu && premier(0, prélèvements[sorte_rendu], [&](int q) { return at(a.échange, q) != 0; });
            if (!rendu && (!avec_rendu || exemption_après))
                e = premier(d, échanges[k], [&](int e) { return !prélèvement_debout(e); });
            if (e == 0 && !avec_rendu)
                e = premier(d, échanges[k], [](int) { return true; });
            if (e != 0)
                répond(d, e);
            if (rendu) {
                répond(r, at(a.prélèvement, e));
                d = r;
            } else if (e != 0) {
                if (at(a.prélèvement, e) != 0)
                    exemptés_annulés[k].push_back(d);
            } else if (avec_rendu) {
                if (const int q = premier(r, prélèvements[sorte_rendu], [&](int q) { return at(a.échange, q) == 0; }))
                    répond(r, q);
                d = r;
            }
            break;
        }
        case nature_paire::rendu:
            rend(d);
            break;
        }
        ++d;
    }
    return a;
}

int première_ligne_à_garder(int première)
{
    const appariement_prélèvements a = apparie_prélèvements();
    for (bool reculée = true; reculée;) {
        reculée = false;
        for (int i = std::max(première, 1); i <= données.nombre_lignes_compte; ++i)
            for (const int liée : {a.répond_à[static_cast<std::size_t>(i)], a.échange[static_cast<std::size_t>(i)]})
                if (liée != 0 && liée < première) {
                    première = liée;
                    reculée = true;
                }
    }
    return première;
}

namespace {

// The levy that the levy pair p stands for: itself, or, for a levy taken
// again by cancelling an exemption, the levy that the exemption gave back.
int levée_de(const appariement_prélèvements& a, int p)
{
    const int exemption = a.répond_à[static_cast<std::size_t>(p)];
    const int levée = exemption ? a.répond_à[static_cast<std::size_t>(exemption)] : 0;
    return levée ? levée : p;
}

// The newest levy that stands, alike to the levy pair d in all that its row
// shows but its date and balance, on an exchange that stands: the levies
// given back alone are matched to levies alike in ledger order, so the one
// that the user cancelled may be that one. 0 when none.
int prélèvement_pareil_debout(const appariement_prélèvements& a, int d)
{
    const QString sorte_d = sorte_de(données.table_lignes_compte[static_cast<std::size_t>(d)]);
    for (int q = données.nombre_lignes_compte - 1; q >= 1; --q) {
        const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(q)];
        const int e = a.échange[static_cast<std::size_t>(q)];
        if (débit_de_la_paire(q) == q && nature_de(l) == nature_paire::prélèvement &&
            a.réponse[static_cast<std::size_t>(levée_de(a, q))] == 0 &&
            (e == 0 || a.réponse[static_cast<std::size_t>(e)] == 0) && sorte_de(l) == sorte_d)
            return q;
    }
    return 0;
}

// The pair whose answer tells whether pair q stands: a levy's levée, else itself.
int tenue_de(const appariement_prélèvements& a, int q)
{
    return nature_de(données.table_lignes_compte[static_cast<std::size_t>(q)]) == nature_paire::prélèvement
               ? levée_de(a, q)
               : q;
}

// Another pair of the same nature and kind as pair d that stands; the newest. 0 none.
int pareille_debout(const appariement_prélèvements& a, int d)
{
    const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(d)];
    for (int q = données.nombre_lignes_compte - 1; q >= 1; --q) {
        const ligne_de_compte& lq = données.table_lignes_compte[static_cast<std::size_t>(q)];
        if (q != d && débit_de_la_paire(q) == q && nature_de(lq) == nature_de(l) && sorte_de(lq) == sorte_de(l) &&
            a.réponse[static_cast<std::size_t>(tenue_de(a, q))] == 0)
            return q;
    }
    return 0;
}

// Another pair of the same nature and kind as pair d, answered after d by a
// line whose clicked row the session does not know: the file alone chose
// it, and could as well have chosen d. 0 none.
int pareille_répondue_par_le_fichier(const appariement_prélèvements& a, int d)
{
    const ligne_de_compte& l = données.table_lignes_compte[static_cast<std::size_t>(d)];
    const std::map<int, int> connues = réponses_retenues();
    for (int q = 1; q < données.nombre_lignes_compte; ++q) {
        const ligne_de_compte& lq = données.table_lignes_compte[static_cast<std::size_t>(q)];
        const int r = a.réponse[static_cast<std::size_t>(tenue_de(a, q))];
        if (q != d && débit_de_la_paire(q) == q && nature_de(lq) == nature_de(l) && sorte_de(lq) == sorte_de(l) &&
            r > d && !connues.contains(r))
            return q;
    }
    return 0;
}

}  // namespace

std::optional<prélèvement_enregistré> prélèvement_de_l_échange(int indice)
{
    const int d = débit_de_la_paire(indice);
    const ligne_de_compte* l = ligne_du_livre(d);
    if (!l || nature_de(*l) != nature_paire::échange)
        return std::nullopt;
    const appariement_prélèvements a = apparie_prélèvements();
    const auto debout = [&](int e) {
        const int p = a.prélèvement[static_cast<std::size_t>(e)];
        return p != 0 && a.réponse[static_cast<std::size_t>(p)] == 0;
    };
    const int p = a.prélèvement[static_cast<std::size_t>(d)];
    if (p == 0)
        return std::nullopt;
    if (debout(d))
        return prélèvement_de_la_ligne(p);
    // Exchanges alike in every field cannot be told apart in the ledger: when
    // the return of this one's levy could as well have answered the levy of
    // another that still stands (one before it; or any, for a return made
    // with a cancellation, since the exchange then recorded again by
    // cancelling that cancellation is this one again), the one cancelled is
    // taken as that one.
    const int r = a.réponse[static_cast<std::size_t>(p)];
    if (réponses_retenues().contains(r))  // this very levy was given back
        return std::nullopt;
    const QString sorte_prélèvement = sorte_de(données.table_lignes_compte[static_cast<std::size_t>(p)]);
    for (int e = 1; e <= données.nombre_lignes_compte; ++e) {
        const int q = a.prélèvement[static_cast<std::size_t>(e)];
        if (e != d && q != 0 && (q < r || rendu_avec_son_annulation(a, r)) &&
            a.réponse[static_cast<std::size_t>(e)] == 0 && debout(e) &&
            sorte_de(données.table_lignes_compte[static_cast<std::size_t>(e)]) == sorte_de(*l) &&
            sorte_de(données.table_lignes_compte[static_cast<std::size_t>(q)]) == sorte_prélèvement)
            return prélèvement_de_la_ligne(q);
    }
    return std::nullopt;
}

std::optional<std::optional<prélèvement_enregistré>> prélèvement_de_l_annulation(int indice, bool rétablit)
{
    using effet = std::optional<std::optional<prélèvement_enregistré>>;
    const int d = débit_de_la_paire(indice);
    const ligne_de_compte* l = ligne_du_livre(d);
    if (!l)
        return std::optional<prélèvement_enregistré>{};
    const auto donne = [](const std::optional<prélèvement_enregistré>& p) -> effet {
        if (p && !compte_du_prélèvement_nommé(*p))
            return std::nullopt;
        return p;
    };
    const nature_paire nature = nature_de(*l);
    const appariement_prélèvements a = apparie_prélèvements();
    const auto at = [&](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    if (nature == nature_paire::échange && at(a.réponse, d) != 0) {
        QString issue = QStringLiteral("\r\nPour le rétablir, annulez sa ligne d'annulation.");
        if (const int q = pareille_debout(a, d))
            issue = QStringLiteral("\r\nUn échange pareil, que le fichier ne distingue pas de lui, reste : la ligne du "
                                   "compte n° %1 de solde %2. Annulez cette ligne-là s'il doit être annulé.")
                        .arg(ligne_du_livre(q)->compte)
                        .arg(texte_affiché(ligne_du_livre(q)->solde));
        refuse_prélèvement(QStringLiteral("L'échange « %1 » a déjà été annulé").arg(l->description), issue);
        return std::nullopt;
    }
    if ((nature == nature_paire::échange || nature == nature_paire::prélèvement) && at(a.réponse, tenue_de(a, d)) == 0)
        if (const int q = pareille_répondue_par_le_fichier(a, d)) {
            const ligne_de_compte& lq = *ligne_du_livre(q);
            if (MsgBox(QStringLiteral("La ligne « %1 » du compte n° %2 de solde %3, pareille à celle-ci, a déjà été "
                                      "annulée ou rendue, et le fichier ne dit pas laquelle des deux l'a été.\r\n"
                                      "Annuler quand même celle-ci ?")
                           .arg(lq.description)
                           .arg(lq.compte)
                           .arg(texte_affiché(lq.solde)),
                       style_boîte::oui_non | style_boîte::question) != rép_oui)
                return std::nullopt;
        }
    if (nature == nature_paire::échange) {
        std::optional<prélèvement_enregistré> p = prélèvement_de_l_échange(d);
        // A levy given back, of this exchange or of an alike one, as the
        // file alone said: it could as well have said it of the other.
        const int propre = at(a.prélèvement, d);
        // Its own levy exempted, as the file alone read an exemption that may
        // as well have been of an alike levy of another exchange that stands.
        if (const int r = propre ? at(a.réponse, propre) : 0;
            !p && r != 0 && !réponses_retenues().contains(r) && !rendu_avec_l_annulation(r))
            if (const int q = prélèvement_pareil_debout(a, propre)) {
                const std::optional<bool> avec = avec_le_prélèvement(
                    QStringLiteral("Le prélèvement « %1 » a été rendu seul, pour cet échange ou pour un autre au "
                                   "prélèvement pareil (la ligne du compte n° %2 de solde %3), et le fichier ne dit "
                                   "pas lequel des deux.")
                        .arg(ligne_du_livre(propre)->description),
                    *ligne_du_livre(at(a.échange, q) ? at(a.échange, q) : q),
                    QStringLiteral("annule cet échange en rendant son prélèvement"),
                    QStringLiteral("annule cet échange sans rendre de prélèvement"));
                if (!avec)
                    return std::nullopt;
                if (*avec)
                    p = prélèvement_de_la_ligne(propre);
            }
        const int pareil = !p ? 0 : p->paire != propre ? p->paire : pareille_répondue_par_le_fichier(a, propre);
        if (pareil != 0) {
            const std::optional<bool> avec = avec_le_prélèvement(
                QStringLiteral("Un prélèvement « %1 » a déjà été rendu, pour cet échange ou pour un échange pareil (la "
                               "ligne du compte n° %2 de solde %3), et le fichier ne dit pas lequel des deux.")
                    .arg(p->description),
                *ligne_du_livre(at(a.échange, pareil) ? at(a.échange, pareil) : pareil),
                QStringLiteral("annule cet échange en rendant le prélèvement qui reste"),
                QStringLiteral("annule cet échange sans rendre de prélèvement"));
            if (!avec || !*avec)
                return avec ? effet{std::optional<prélèvement_enregistré>{}} : std::nullopt;
        }
        return donne(p);
    }
    if (nature == nature_paire::prélèvement) {
        // A levy line of its own, given back once: an exemption. A levy line
        // that took a levy again by cancelling its exemption stands for that
        // levy: given back (exempted again, or with its exchange) through
        // either line, it is refused through both.
        if (at(a.réponse, levée_de(a, d)) != 0) {
            QString texte = QStringLiteral("Le prélèvement « %1 » a déjà été rendu").arg(l->description), issue;
            if (const int q = prélèvement_pareil_debout(a, d)) {
                const ligne_de_compte& lq = données.table_lignes_compte[static_cast<std::size_t>(q)];
                texte += QStringLiteral(", lui ou un prélèvement pareil, que le fichier ne distingue pas de lui");
                issue = QStringLiteral("\r\nCelui qui reste à rendre est la ligne du compte n° %1 de solde %2 : "
                                       "annulez cette ligne-là s'il doit être rendu.")
                            .arg(lq.compte)
                            .arg(texte_affiché(lq.solde));
            }
            refuse_prélèvement(texte, issue);
            return std::nullopt;
        }
        return donne(std::nullopt);
    }
    if (nature == nature_paire::rendu) {
        const QString description = l->description.mid(préfixe_annulation.size());
        if (at(a.réponse, d) != 0) {
            refuse_prélèvement(QStringLiteral("Le prélèvement « %1 » est déjà repris").arg(description));
            return std::nullopt;
        }
        if (rendu_avec_son_annulation(a, d)) {
            refuse_prélèvement(QStringLiteral("Le prélèvement « %1 » a été rendu avec l'échange annulé : il n'est "
                                              "repris qu'avec l'échange, en annulant la ligne d'annulation de "
                                              "l'échange")
                                   .arg(description));
            return std::nullopt;
        }
        // An exemption cancelled: the levy is taken again while its exchange stands.
        const int p = at(a.répond_à, d), e = p ? at(a.échange, p) : 0;
        if (p == 0 || (e != 0 && at(a.réponse, e) != 0)) {
            refuse_prélèvement(QStringLiteral("Le prélèvement « %1 » ne se rapporte à aucun échange qui tienne dans "
                                              "le fichier : il n'est pas repris")
                                   .arg(description));
            return std::nullopt;
        }
        return donne(std::nullopt);
    }
    // A cancellation cancelled records its exchange again, once: a
    // cancellation already answered is refused; where an alike exchange
    // recorded after it, which the record did not follow, may have been its
    // answer, the user is asked.
    if (const int x = at(a.réponse, d)) {
        const ligne_de_compte& lx = *ligne_du_livre(x);
        refuse_prélèvement(QStringLiteral("La ligne « %1 » a déjà été annulée : l'échange « %2 » a été enregistré de "
                                          "nouveau (la ligne du compte n° %3 de solde %4)")
                               .arg(l->description, lx.description)
                               .arg(lx.compte)
                               .arg(texte_affiché(lx.solde)),
                           at(a.réponse, x) == 0
                               ? QStringLiteral("\r\nPour annuler de nouveau l'échange, annulez cette ligne-là.")
                               : QStringLiteral("\r\nIl a été annulé de nouveau depuis : pour le rétablir, annulez "
                                                "sa dernière ligne d'annulation."));
        return std::nullopt;
    }
    for (int x = réponses_suivies_depuis() - 1; x > d; --x)
        if (const ligne_de_compte* lx = ligne_du_livre(x);
            débit_de_la_paire(x) == x && nature_de(*lx) == nature_paire::échange && sorte_de(*lx) == sorte_de(*l) &&
            at(a.répond_à, x) == 0) {
            if (MsgBox(QStringLiteral("L'échange « %1 » a peut-être déjà été rétabli : la ligne pareille du compte n° "
                                      "%2 de solde %3 a été enregistrée après cette annulation, et le fichier ne dit "
                                      "pas si c'était pour le rétablir.\r\nLe rétablir quand même ?")
                           .arg(lx->description)
                           .arg(lx->compte)
                           .arg(texte_affiché(lx->solde)),
                       style_boîte::oui_non | style_boîte::question) != rép_oui)
                return std::nullopt;
            break;
        }
    // The exchange recorded again takes again the levy that the cancellation
    // gave back, unless taken again since.
    const int r = d + 2;
    if (!rendu_avec_son_annulation(a, r) || at(a.réponse, r) != 0)
        return std::optional<prélèvement_enregistré>{};
    const ligne_de_compte& lr = données.table_lignes_compte[static_cast<std::size_t>(r)];
    // The file alone read the return just after the cancellation as its own;
    // with an alike exchange whose levy went back before, the cancellation
    // could as well have been of that one, and the return an exemption.
    const std::map<int, int> connues = réponses_retenues();
    const int annulé = at(a.répond_à, d);
    const bool lu_par_le_fichier = !connues.contains(d) && !connues.contains(r) && at(a.répond_à, r) != 0;
    for (int e = 1; e < d && lu_par_le_fichier; ++e)
        if (const int levée = at(a.prélèvement, e), rendue = levée ? at(a.réponse, levée) : 0;
            e != annulé && rendue != 0 && rendue < d && débit_de_la_paire(e) == e &&
            nature_de(*ligne_du_livre(e)) == nature_paire::échange && sorte_de(*ligne_du_livre(e)) == sorte_de(*l)) {
            const std::optional<bool> avec = avec_le_prélèvement(
                QStringLiteral("Le prélèvement « %1 » rendu juste après cette annulation l'a été avec elle, ou seul "
                               "pour un échange pareil (la ligne du compte n° %2 de solde %3), et le fichier ne dit "
                               "pas lequel des deux.")
                    .arg(lr.description.mid(préfixe_annulation.size())),
                *ligne_du_livre(e), QStringLiteral("rétablit l'échange en reprenant le prélèvement"),
                QStringLiteral("rétablit l'échange sans reprendre de prélèvement"));
            if (!avec || !*avec)
                return avec ? effet{std::optional<prélèvement_enregistré>{}} : std::nullopt;
            break;
        }
    return donne(prélèvement_enregistré{lr.partenaire, lr.compte, lr.montant,
                                        lr.description.mid(préfixe_annulation.size())});
}

namespace {
// The archive keeps what a kept line answers.
[[maybe_unused]] const bool livre_branché =
    (livre_des_réponses = {première_ligne_à_garder, décale_réponses_retenues}, true);
}  // namespace

bool enregistre_annulation(const saisie_échange& s, bool rétablit, const std::vector<grille*>& grilles,
                           const std::optional<prélèvement_enregistré>& prélèvement, int cliquée)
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
    // A levy line taken again stands for the levy it took again.
    int cible = débit_de_la_paire(cliquée);
    if (cible != 0 && nature_de(*ligne_du_livre(cible)) == nature_paire::prélèvement)
        cible = levée_de(apparie_prélèvements(), cible);
    if (!poste_lignes(*lignes, grilles))
        return false;
    efface_journal_écritures();
    const int posée = données.nombre_lignes_compte - static_cast<int>(lignes->size()) + 1;
    retient_réponse(posée, cible);
    if (prélèvement && !rétablit)
        retient_réponse(posée + 2, prélèvement->paire);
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
