#include "data/format_donnees.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The layout of the data file is written once, here, and walked by a writer
// or a reader. A writer receives const values; a reader fills them.
struct écriture {
    // A small association's file, grown as a larger one needs: a full
    // association's 3.6 MB would otherwise be taken for every file.
    écrivain_éléments é{64 * 1024};
    void entier(int16 v) { é.entier(v); }
    void simple(float v) { é.simple(v); }
    void double_(double v) { é.double_(v); }
    void montant(monnaie v) { é.montant(v); }
    void texte(const QString& v) { é.texte(v); }
    void date(double v) { é.date(v); }
    void booléen(bool v) { é.booléen(v); }
    void variante_(const variante& v) { é.variante_(v); }
    void constante(int v) { é.entier(v); }
    // Counts and indexes in memory are within their bounds; anything else
    // would write a file that cannot be read back.
    void borne(int16 v, int max, const char* quoi)
    {
        if (v < 0 || v > max)
            throw std::out_of_range(quoi);
        é.entier(v);
    }
    // A list entry's number, and the record it names.
    template <typename T>
    const T& fiche(const std::vector<T>& table, int i, int max, std::span<int> vus, T&, const char* quoi)
    {
        const int16 v = table[static_cast<std::size_t>(i)].ordre;
        if (v < 1 || v > max || vus[v])
            throw std::out_of_range(quoi);
        vus[v] = 1;
        é.entier(v);
        return table[static_cast<std::size_t>(v)];
    }
    template <typename T>
    void fin_de_fiche(const std::vector<T>&, int, const T&)
    {
    }
    template <typename T>
    void ôte_places_réservées(const std::vector<T>&, int16)
    {
    }
    bool fin() const { return false; }
    void fin_du_fichier() {}
    void groupe(const char*) {}
};

struct lecture {
    lecteur_éléments l;
    void entier(int16& v) { v = l.entier(); }
    void simple(float& v) { v = l.simple(); }
    void double_(double& v) { v = l.double_(); }
    void montant(monnaie& v) { v = l.montant(); }
    void texte(QString& v) { v = l.texte(); }
    template <int N>
    void texte(texte_fixe<N>& v) { l.texte(v); }
    void date(double& v) { v = l.date(); }
    void booléen(bool& v) { v = l.booléen(); }
    void variante_(variante& v) { v = l.variante_(); }
    void constante(int) { l.saute(); }
    void borne(int16& v, int max, const char* quoi) { lit_entre(v, 0, max, quoi); }
    // A record's number, which one entry only may name: a second one would
    // read over the first record, which the next save would lose. A former
    // version saved while a new record was being typed: the list then held
    // a last place reserved for it, naming 0 or the number it named before,
    // and the file that record 0, blank, or a second copy of the record
    // named. Such a place holds nothing of its own and is left out; any other
    // entry naming 0 (a name left blank over a balance or an address) or a
    // number already named is damage. The record of an entry that may be
    // such a place is read aside and judged at its end.
    struct place_en_doute {
        int ligne = 0, déjà = 0;
        int16 numéro = 0;
        const char* quoi = nullptr;
    };
    std::optional<place_en_doute> en_doute;
    std::vector<int> places_réservées;
    template <typename T>
    T& fiche(std::vector<T>& table, int i, int max, std::span<int> vus, T& à_part, const char* quoi)
    {
        int16& v = table[static_cast<std::size_t>(i)].ordre;
        const int ligne = lit_entre(v, 0, max, quoi);
        if (v != 0 && !vus[v]) {
            vus[v] = ligne;
            return table[static_cast<std::size_t>(v)];
        }
        en_doute = place_en_doute{ligne, vus[v], v, quoi};
        à_part = T{};
        return à_part;
    }
    template <typename T>
    void fin_de_fiche(const std::vector<T>& table, int i, T& à_part)
    {
        if (!en_doute)
            return;
        const place_en_doute p = *std::exchange(en_doute, std::nullopt);
        if (p.numéro == 0) {
            if (!(à_part == T{}))
                throw erreur_lecture{QStringLiteral("Ligne %1 : %2 hors limites (0 au lieu de 1 à %3)")
                                         .arg(p.ligne)
                                         .arg(QString::fromUtf8(p.quoi))
                                         .arg(static_cast<int>(table.size()) - 1)};
        } else {
            const T& premier = table[static_cast<std::size_t>(p.numéro)];
            à_part.ordre = premier.ordre;
            if (!(à_part == premier))
                throw erreur_lecture{QStringLiteral("Ligne %1 : %2 %3 en double (déjà ligne %4)")
                                         .arg(p.ligne)
                                         .arg(QString::fromUtf8(p.quoi))
                                         .arg(p.numéro)
                                         .arg(p.déjà)};
        }
        places_réservées.push_back(i);
    }
    template <typename T>
    void ôte_places_réservées(std::vector<T>& table, int16& nombre)
    {
        if (places_réservées.empty())
            return;
        int gardées = 0;
        auto réservée = places_réservées.begin();
        for (int i = 1; i <= nombre; ++i) {
            if (réservée != places_réservées.end() && *réservée == i) {
                ++réservée;
                continue;
            }
            table[static_cast<std::size_t>(++gardées)].ordre = table[static_cast<std::size_t>(i)].ordre;
        }
        nombre = static_cast<int16>(gardées);
        places_réservées.clear();
    }
    int lit_entre(int16& v, int min, int max, const char* quoi)
    {
        const int ligne = l.ligne();
        v = l.entier();
        if (v < min || v > max)
            throw erreur_lecture{QStringLiteral("Ligne %1 : %2 hors limites (%3 au lieu de %4 à %5)")
                                     .arg(ligne)
                                     .arg(QString::fromUtf8(quoi))
                                     .arg(v)
                                     .arg(min)
                                     .arg(max)};
        return ligne;
    }
    bool fin() const { return l.fin(); }
    void groupe(const char*) {}
    // Whatever follows the last item is damage, like any other.
    void fin_du_fichier()
    {
        if (!l.fin())
            throw erreur_lecture{
                QStringLiteral("Ligne %1 : le fichier continue après son dernier élément").arg(l.ligne())};
    }
};

template <typename F, typename D>
void parcours(F& f, D& d, int étapes_finales)
{
    // 1 header
    f.groupe(groupe_association);
    f.entier(d.utilise_monnaie_locale);
    f.groupe(groupe_archivage);
    f.date(d.date_archivage);
    f.texte(d.type_fichier);
    f.constante(1);
    f.double_(d.réservé_double);
    f.booléen(d.réservé_booléen);

    // 2 members
    f.groupe(groupe_adhérents);
    f.borne(d.nombre_adhérents, max_adhérents, "nombre d'adhérents");
    // On the stack: an allocation of this size would have the allocator
    // gather every small block the former model freed, at each load.
    std::array<int, max_adhérents + 1> adhérents_vus{};
    adhérent adhérent_à_part;
    for (int i = 1; i <= d.nombre_adhérents; ++i) {
        auto& a = f.fiche(d.table_adhérents, i, max_adhérents, adhérents_vus, adhérent_à_part, "numéro d'adhérent");
        f.date(a.dte_enr);
        f.texte(a.identifiant);
        f.texte(a.tel1);
        f.texte(a.tel2);
        f.entier(a.civilité);
        f.texte(a.rue);
        f.texte(a.cp);
        f.texte(a.ville);
        f.texte(a.réservé);
        f.entier(a.additif);
        f.texte(a.nom_adresse);
        f.texte(a.e_mail);
        f.texte(a.photo);
        f.date(a.date_adhésion);
        f.date(a.date_cotisation);
        f.entier(a.sexe);
        f.entier(a.critère0);
        f.entier(a.qualité);
        f.entier(a.critère1);
        f.entier(a.critère2);
        f.texte(a.commentaire);
        f.montant(a.der_solde);
        f.entier(a.débits);
        f.entier(a.crédits);
        f.montant(a.volume);
        f.date(a.d_naiss);
        f.entier(a.catégorie);
        f.fin_de_fiche(d.table_adhérents, i, adhérent_à_part);
    }
    f.ôte_places_réservées(d.table_adhérents, d.nombre_adhérents);

    // 3 classification
    f.groupe(groupe_classification);
    f.borne(d.nombre_codes_classification, max_codes_classification, "nombre de codes de classification");
    for (int i = 1; i <= d.nombre_codes_classification; ++i) {
        f.borne(d.codes_classification[i], max_noms_rubriques, "code de rubrique");
        f.texte(d.noms_rubriques[d.codes_classification[i]]);
    }

    // 4 layout and texts
    f.groupe(groupe_catalogue);
    f.simple(d.x_numéro);
    f.simple(d.x_symbole);
    f.simple(d.x_texte);
    f.simple(d.x_identifiant);
    f.simple(d.réservé_simple);
    f.groupe(groupe_grille);
    f.texte(d.mode_grille);
    f.groupe(groupe_catalogue);
    f.entier(d.type_catalogue);
    f.texte(d.symbole_enfant);
    f.texte(d.symbole_adulte);
    f.groupe(groupe_compta);
    f.texte(d.abréviation_monnaie);
    f.groupe(groupe_en_tête);
    f.texte(d.entête);
    f.texte(d.fichier_logo);

    // 5 catalogue styles and options
    f.groupe(groupe_catalogue);
    for (int k = 0; k <= 1; ++k) {
        f.texte(d.police_offres[k]);
        f.texte(d.police_demandes[k]);
        f.simple(d.taille_offres[k]);
        f.simple(d.taille_demandes[k]);
        f.booléen(d.italique_offres[k]);
        f.booléen(d.gras_offres[k]);
        f.booléen(d.italique_demandes[k]);
        f.booléen(d.gras_demandes[k]);
        f.texte(d.police_sous_rubriques[k]);
        f.simple(d.taille_sous_rubriques[k]);
        f.booléen(d.italique_sous_rubriques[k]);
        f.booléen(d.gras_sous_rubriques[k]);
        f.texte(d.police_rubriques[k]);
        f.simple(d.taille_rubriques[k]);
        f.booléen(d.italique_rubriques[k]);
        f.booléen(d.gras_rubriques[k]);
        f.simple(d.taille_sommaire[k]);
        f.texte(d.police_sommaire[k]);
        f.booléen(d.gras_sommaire[k]);
        f.booléen(d.italique_sommaire[k]);
        f.entier(d.cat_qui[k]);
        f.entier(d.cat_rubriques_images[k]);
        f.entier(d.cat_sommaire[k]);
        f.entier(d.cat_liste_adhérents[k]);
        f.entier(d.cat_code[k]);
        f.entier(d.cat_sous_rubriques[k]);
        f.entier(d.cat_format[k]);
        f.entier(d.cat_numéro[k]);
        f.texte(d.cat_date[k]);
    }

    // 6 section images (one more than the number of sections)
    f.groupe(groupe_images_rubriques);
    f.borne(d.nombre_rubriques, max_rubriques, "nombre de rubriques");
    for (int i = 0; i <= d.nombre_rubriques; ++i)
        f.texte(d.images_rubriques[i]);

    // 7 genres
    f.groupe("les genres des offres");
    f.texte(d.dossier_images);
    for (int g = 0; g <= 4; ++g) {
        f.texte(d.noms_genres[g]);
        f.texte(d.symboles_genres[g]);
    }

    // 8 categories
    f.groupe("les catégories de public");
    for (int c = 0; c <= 2; ++c) {
        f.variante_(d.catégories_public[c]);
        f.variante_(d.symboles_catégories[c]);
    }

    // 9 criteria
    f.groupe("les critères des adhérents");
    for (int v = 0; v <= 9; ++v) {
        f.texte(d.valeurs_critère0[v]);
        f.texte(d.valeurs_critère1[v]);
        f.texte(d.valeurs_critère2[v]);
        f.texte(d.valeurs_qualité[v]);
    }
    f.texte(d.titre_critère0);
    f.texte(d.titre_critère1);
    f.texte(d.titre_critère2);

    // 10 starting balance
    f.groupe("le solde de départ");
    f.montant(d.solde_départ);

    // 11 association accounts
    for (auto& c : d.comptes_asso) {
        f.groupe("les comptes de l'association");
        f.texte(c.nom);
        f.entier(c.réservé2);
        f.groupe(groupe_soldes);
        f.montant(c.solde);
        f.entier(c.réservé1);
        f.entier(c.débits);
        f.entier(c.crédits);
        f.montant(c.volume);
    }

    // 12 account lines
    f.groupe(groupe_lignes);
    f.borne(d.nombre_lignes_compte, max_lignes_compte, "nombre de lignes de compte");
    for (int i = 1; i <= d.nombre_lignes_compte; ++i) {
        auto& l = d.table_lignes_compte[i];
        f.texte(l.adu);
        f.entier(l.partenaire);
        f.entier(l.ligne_cat);
        f.date(l.dte_enr);
        f.date(l.dte_opé);
        f.texte(l.description);
        f.entier(l.réservé2);
        f.entier(l.genre);
        f.texte(l.enf);
        f.entier(l.réservé1);
        f.montant(l.montant);
        f.montant(l.solde);
        f.entier(l.code_rub);
        f.entier(l.compte);
        f.texte(l.sens);
    }

    // 13 accounting settings
    f.groupe(groupe_compta);
    f.montant(d.taux_prélèvement);
    f.entier(d.compte_prélèvement);
    f.montant(d.solde_mini_prélèvement);
    f.montant(d.montant_mini_prélèvement);
    f.montant(d.montant_maxi_prélèvement);
    f.entier(d.sans_prélèvement);
    f.booléen(d.numérotation_suivante);
    f.texte(d.nom_monnaie);

    // 14 propositions
    f.groupe(groupe_propositions);
    f.borne(d.nombre_propositions, max_propositions, "nombre de propositions");
    std::array<int, max_propositions + 1> propositions_vues{};
    proposition proposition_à_part;
    for (int i = 1; i <= d.nombre_propositions; ++i) {
        auto& p = f.fiche(d.table_propositions, i, max_propositions, propositions_vues, proposition_à_part,
                          "numéro de proposition");
        f.date(p.date);
        f.entier(p.type);
        f.entier(p.genre);
        f.texte(p.désignation);
        f.texte(p.identifiant);
        f.entier(p.additif);
        f.entier(p.code_rubrique);
        f.texte(p.kid);
        f.texte(p.adulte);
        f.entier(p.num_adh);
        f.fin_de_fiche(d.table_propositions, i, proposition_à_part);
    }
    f.ôte_places_réservées(d.table_propositions, d.nombre_propositions);

    // 15 trailer: each step only while the file has more
    f.groupe(groupe_catalogue);
    if (étapes_finales < 1 || f.fin())
        return;
    f.entier(d.cat_classement[0]);
    f.entier(d.cat_classement[1]);
    if (étapes_finales < 2 || f.fin())
        return;
    f.entier(d.cat_niveau_rubrique[0]);
    f.entier(d.cat_niveau_rubrique[1]);
    if (étapes_finales < 3 || f.fin())
        return;
    f.entier(d.cat_nouveaux_adhérents[0]);
    f.entier(d.cat_nouveaux_adhérents[1]);
    if (étapes_finales < 4 || f.fin())
        return;
    f.entier(d.cat_écrire_offre[0]);
    f.entier(d.cat_écrire_offre[1]);
    f.entier(d.cat_num_adh[0]);
    f.entier(d.cat_num_adh[1]);
    f.variante_(d.cat_sans_sauts[0]);
    f.variante_(d.cat_sans_sauts[1]);
    if (étapes_finales < 5 || f.fin())
        return;
    f.groupe(groupe_compta);
    f.entier(d.compte_asso_débité);
    f.fin_du_fichier();
}

}  // namespace

namespace {

// The writer noting where each group starts; without the tables, it writes
// nothing of the members, offers and lines.
struct découpage : écriture {
    std::vector<std::pair<const char*, qsizetype>> débuts;
    bool avec_tables = true, muet = false;
    void groupe(const char* nom)
    {
        muet = !avec_tables && (nom == groupe_adhérents || nom == groupe_propositions || nom == groupe_lignes);
        débuts.emplace_back(nom, é.taille());
    }
    void entier(int16 v) { if (!muet) écriture::entier(v); }
    void montant(monnaie v) { if (!muet) écriture::montant(v); }
    void texte(const QString& v) { if (!muet) écriture::texte(v); }
    void date(double v) { if (!muet) écriture::date(v); }
    void borne(int16 v, int max, const char* quoi) { if (!muet) écriture::borne(v, max, quoi); }
    template <typename T>
    const T& fiche(const std::vector<T>& table, int i, int max, std::span<int> vus, T& à_part, const char* quoi)
    {
        return muet ? à_part : écriture::fiche(table, i, max, vus, à_part, quoi);
    }
};

}  // namespace

std::vector<groupe_du_fichier> groupes_du_fichier(const données_sel& d, bool avec_tables)
{
    découpage f;
    f.avec_tables = avec_tables;
    parcours(f, d, 5);
    const QByteArray& octets = f.é.octets();
    std::vector<groupe_du_fichier> groupes;
    for (std::size_t i = 0; i < f.débuts.size(); ++i) {
        const qsizetype début = f.débuts[i].second,
                        fin = i + 1 < f.débuts.size() ? f.débuts[i + 1].second : octets.size();
        const QString nom = QString::fromUtf8(f.débuts[i].first);
        auto g = std::find_if(groupes.begin(), groupes.end(), [&](const auto& x) { return x.nom == nom; });
        if (g == groupes.end())
            g = groupes.insert(groupes.end(), groupe_du_fichier{nom, {}});
        g->octets += octets.mid(début, fin - début);
    }
    return groupes;
}

void prend_groupes(données_sel& d, const données_sel& de, const QStringList& noms)
{
    découpage ici, là;
    là.avec_tables = false;
    parcours(ici, d, 5);
    parcours(là, de, 5);
    if (ici.débuts.size() != là.débuts.size())
        return;
    const auto morceau = [](const découpage& f, std::size_t i) {
        const qsizetype début = f.débuts[i].second,
                        fin = i + 1 < f.débuts.size() ? f.débuts[i + 1].second : f.é.octets().size();
        return f.é.octets().mid(début, fin - début);
    };
    QByteArray octets;
    for (std::size_t i = 0; i < ici.débuts.size(); ++i) {
        const QString nom = QString::fromUtf8(ici.débuts[i].first);
        const bool table = nom == groupe_adhérents || nom == groupe_propositions || nom == groupe_lignes;
        octets += !table && noms.contains(nom) ? morceau(là, i) : morceau(ici, i);
    }
    // Read apart: d stays whole should the pieces not read back.
    try {
        données_sel lu = d;
        lit_données(octets, lu);
        d = std::move(lu);
    } catch (const erreur_lecture&) {
    }
}

QByteArray écrit_données(const données_sel& d)
{
    écriture f;
    parcours(f, d, 5);
    return f.é.octets();
}

void lit_données(const QByteArray& octets, données_sel& d, int étapes_finales)
{
    lecture f{lecteur_éléments(octets), {}, {}};
    parcours(f, d, étapes_finales);
}

namespace {

// A model's three big tables set aside while it lives (the model keeps
// empty ones), then put back.
struct tables_à_part {
    données_sel& d;
    std::vector<adhérent> adhérents;
    std::vector<proposition> propositions;
    std::vector<ligne_de_compte> lignes;
    explicit tables_à_part(données_sel& m) : d(m)
    {
        adhérents.swap(d.table_adhérents);
        propositions.swap(d.table_propositions);
        lignes.swap(d.table_lignes_compte);
    }
    ~tables_à_part()
    {
        adhérents.swap(d.table_adhérents);
        propositions.swap(d.table_propositions);
        lignes.swap(d.table_lignes_compte);
    }
    tables_à_part(const tables_à_part&) = delete;
    tables_à_part& operator=(const tables_à_part&) = delete;
};

// The records of a numbered table that the file read into n did not name
// take their former values, and so do the list positions past its count:
// as if the file had been read over a copy of the former table.
template <typename T, std::size_t N>
void complète_table(const std::vector<T>& ancienne, std::vector<T>& table, int nombre)
{
    std::bitset<N> nommés;
    for (int i = 1; i <= nombre; ++i)
        nommés.set(static_cast<std::size_t>(table[i].ordre));
    for (std::size_t k = 0; k < N; ++k) {
        const bool position_lue = k >= 1 && k <= static_cast<std::size_t>(nombre);
        if (!nommés[k]) {
            const int16 ordre = table[k].ordre;
            table[k] = ancienne[k];
            if (position_lue)
                table[k].ordre = ordre;
        } else if (!position_lue) {
            table[k].ordre = ancienne[k].ordre;
        }
    }
}

void complète_tables(const tables_à_part& ancien, données_sel& n)
{
    complète_table<adhérent, max_adhérents + 1>(ancien.adhérents, n.table_adhérents, n.nombre_adhérents);
    complète_table<proposition, max_propositions + 1>(ancien.propositions, n.table_propositions,
                                                      n.nombre_propositions);
    for (int k = 0; k <= max_lignes_compte; ++k)
        if (k < 1 || k > n.nombre_lignes_compte)
            n.table_lignes_compte[k] = ancien.lignes[k];
}

}  // namespace

std::unique_ptr<données_sel> lit_données_après(const QByteArray& octets, données_sel& ancien, int étapes_finales)
{
    // The tables (some 120 000 texts) start blank rather than as a copy of
    // the former ones: a copy would touch each former text twice, once to
    // share it and once to let it go as the file's value replaces it.
    const tables_à_part tables(ancien);
    auto n = std::make_unique<données_sel>(ancien);
    n->table_adhérents.resize(max_adhérents + 1);
    n->table_propositions.resize(max_propositions + 1);
    n->table_lignes_compte.resize(max_lignes_compte + 1);
    lit_données(octets, *n, étapes_finales);
    complète_tables(tables, *n);
    return n;
}
