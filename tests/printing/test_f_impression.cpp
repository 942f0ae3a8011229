#include "printing/f_impression.h"

#include "printing/fenetres_impression.h"
#include "printing/liste_membres.h"
#include "printing/essai_impression.h"
#include "support/cups_essai.h"
#include "support/dossier_test.h"
#include "support/lignes_grille.h"
#include "ui_common/filtre_membres.h"
#include "ui_common/impression_grille.h"
#include "ui_common/dialogues_qt.h"
#include "ui_common/surface_imprimante.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

// The catalogue's windows, registered at start-up (their header names a
// global that the labels' name as a function).
void enregistre_fenêtres_catalogue();

namespace {

QString sortie(const QString& nom) { return QDir(QCoreApplication::applicationDirPath()).filePath(nom); }


void tape(QWidget* zone, const QString& texte)
{
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, c.isLetter() ? c.toUpper().unicode() : c.unicode(), Qt::NoModifier,
                        QString(c));
        QCoreApplication::sendEvent(zone, &appui);
    }
}

void quitte(QWidget* zone)
{
    QFocusEvent sortie_focus(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(zone, &sortie_focus);
}

class fenêtre_impression : public essai_dossier {
protected:
    void SetUp() override
    {
        essai_dossier::SetUp();
        ajoute_membres(6);
        données.table_adhérents[4].civilité = 1;
        données.table_adhérents[4].tel1 = QStringLiteral("04 78 00 00 04");
        données.table_adhérents[4].tel2 = QStringLiteral("06 00 00 00 04");
        QDir().mkpath(chemin(QStringLiteral("photos")));
        QImage portrait(300, 400, QImage::Format_RGB32);
        portrait.fill(QColor(90, 130, 180));
        ASSERT_TRUE(portrait.save(chemin(QStringLiteral("photos/m04.jpg"))));
        données.table_adhérents[4].photo = QStringLiteral("C:\\Trovane\\photos\\M04.JPG");
        enregistre_fenêtres_impression();
        pdf = chemin(QStringLiteral("sortie.pdf"));
        QPrinter& p = imprimante();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Portrait);
    }
    void TearDown() override
    {
        ferme();
        branchement_charge_etat = nullptr;
        essai_dossier::TearDown();
    }
    f_impression& ouvre()
    {
        f = charge_fenêtre<f_impression>(QStringLiteral("f_impression"));
        if (!f)
            throw std::runtime_error("f_impression is not registered");
        return *f;
    }
    void ferme()
    {
        if (f)
            f->close();
        delete f.data();
    }
    QStringList identifiants() const
    {
        QStringList r;
        for (int i = 0; i < f->liste->count(); ++i)
            r << f->liste->item(i)->text().trimmed();
        return r;
    }

    QPointer<f_impression> f;
    QString pdf;
};

}  // namespace

TEST_F(fenêtre_impression, chaque_ouverture_reprend_les_mêmes_réglages)
{
    données.police_offres[0] = QStringLiteral("Police qui n'existe pas");
    for (int fois = 0; fois < 2; ++fois) {
        f_impression& w = ouvre();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Impression..."));
        EXPECT_EQ(w.mode_impression, QStringLiteral("listes"));
        EXPECT_FALSE(w.cadre_listes->isHidden());
        EXPECT_TRUE(w.cadre_étiquettes->isHidden());
        EXPECT_EQ(identifiants(), (QStringList{"M01", "M02", "M03", "M04", "M05", "M06"}));
        EXPECT_EQ(w.nombre_colonnes->currentText(), QStringLiteral(" 3"));
        EXPECT_EQ(w.Nombre_lignes->currentText(), QStringLiteral(" 7"));
        EXPECT_EQ(w.feuille.nb_colonnes, 3);
        EXPECT_EQ(w.feuille.nb_lignes, 7);
        EXPECT_EQ(w.taille_police->currentText(), QStringLiteral(" 12"));
        EXPECT_EQ(w.taille_police_impression, 12);
        // No printer font of the preferred name: the first one.
        EXPECT_EQ(w.choix_police->currentIndex(), 0);
        EXPECT_EQ(w.police_impression, w.choix_police->itemText(0));
        // The page preset, which is chosen.
        EXPECT_EQ(w.ctt_largeur->text(), largeur_page_mm(largeur_grille_imprimable(largeur_a4)));
        EXPECT_TRUE(w.Op_entête[0]->isChecked() && w.op_tronc[1]->isChecked() && w.Op_largeur[1]->isChecked());
        // Two list columns, the grid built from the whole list.
        EXPECT_EQ(w.cb_nbr_cols->currentText(), QStringLiteral("2"));
        ASSERT_EQ(w.gg.Cols(), 2);
        EXPECT_EQ(w.gg.Rows(), 7);
        EXPECT_EQ(w.gg.TextMatrix(0, 1), QStringLiteral("Identifiant"));
        EXPECT_EQ(w.gg.TextMatrix(4, 0), QStringLiteral("4"));
        EXPECT_TRUE(w.lbl[2]->isVisibleTo(&w) && !w.lbl[3]->isVisibleTo(&w));
        // The small bar beside the count: its upper arrow adds a column, its lower one takes one off.
        w.spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.cb_nbr_cols->currentText(), QStringLiteral("3"));
        EXPECT_TRUE(w.lbl[3]->isVisibleTo(&w));
        w.spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.cb_nbr_cols->currentText(), QStringLiteral("2"));

        // Choices that must not survive the window.
        w.op_quoi_Click(1);
        w.sortie_Click(3);
        w.bt_gras_Click();
        ferme();
    }
}

TEST_F(fenêtre_impression, le_panneau_des_étiquettes_et_ses_modes)
{
    f_impression& w = ouvre();
    w.liste->setCurrentRow(3);
    w.op_quoi_Click(1);
    EXPECT_EQ(w.mode_impression, QStringLiteral("étiquettes"));
    EXPECT_EQ(w.type_sortie, QStringLiteral("étiquette"));
    EXPECT_EQ(w.adhérent_modèle, 1);  // the first member of the list
    EXPECT_FALSE(w.modèle_dessiné().isNull());

    w.sortie_Click(3);
    EXPECT_EQ(w.type_sortie, QStringLiteral("carte_id"));
    EXPECT_EQ(w.feuille.nb_colonnes, 2);
    EXPECT_EQ(w.feuille.nb_lignes, 4);
    EXPECT_FALSE(w.nombre_colonnes->isEnabled() || w.Nombre_lignes->isEnabled());
    w.sortie_Click(1);
    EXPECT_FALSE(w.nombre_colonnes->isEnabled());
    w.sortie_Click(0);
    EXPECT_TRUE(w.nombre_colonnes->isEnabled() && w.Nombre_lignes->isEnabled());
    EXPECT_EQ(w.feuille.nb_colonnes, 2);

    // The start label: third column of the second row, back to the first on a new layout.
    w.nombre_colonnes->setCurrentIndex(1);
    w.nombre_colonnes_Click();
    w.Visuel_MouseDown(w.Visuel->width() * 0.8, w.Visuel->height() * 0.3);  // 3 x 4 now
    EXPECT_EQ(w.feuille.colonne_départ, 2);
    EXPECT_EQ(w.feuille.ligne_départ, 1);
    w.Nombre_lignes->setCurrentIndex(0);
    w.Nombre_lignes_Click();
    EXPECT_EQ(w.feuille.colonne_départ, 0);
    EXPECT_EQ(w.feuille.ligne_départ, 0);

    // A click on a member draws it on the model.
    w.liste->setCurrentRow(4);
    EXPECT_EQ(w.adhérent_modèle, 5);
}

TEST_F(fenêtre_impression, sans_membre_le_modèle_ne_change_pas)
{
    données.nombre_adhérents = 0;
    f_impression& w = ouvre();
    EXPECT_EQ(w.liste->count(), 0);
    w.adhérent_modèle = 3;
    w.op_quoi_Click(1);
    EXPECT_EQ(w.adhérent_modèle, 3);
}

TEST_F(fenêtre_impression, imprimer_la_sélection)
{
    f_impression& w = ouvre();
    w.op_quoi_Click(1);
    w.liste->clearSelection();
    w.bt_imprimer_un_Click();  // nothing selected: said, and every member back
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(boîtes.messages[0].texte, QStringLiteral("Il n'y a aucun élément sélectionné dans la liste"));
    EXPECT_EQ(w.liste->count(), 6);
    EXPECT_FALSE(QFile::exists(pdf));

    w.liste->clearSelection();
    w.liste->item(1)->setSelected(true);
    w.liste->item(4)->setSelected(true);
    w.bt_imprimer_un_Click();
    EXPECT_EQ(identifiants(), (QStringList{"M02", "M05"}));  // the list stays reduced
    ASSERT_TRUE(QFile::exists(pdf));
    const auto texte = texte_pdf(pdf);
    if (!texte)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF content is not checked";
    EXPECT_TRUE(texte->contains(QStringLiteral("Membre 2")));
    EXPECT_TRUE(texte->contains(QStringLiteral("Membre 5")));
    EXPECT_FALSE(texte->contains(QStringLiteral("Membre 1")));
    EXPECT_EQ(texte->count(QStringLiteral("Lyon")), 2);
}

TEST_F(fenêtre_impression, la_liste_la_grille_et_la_liste_imprimée_sont_dans_l_ordre_français)
{
    const QStringList noms = {"Zoé", "élise", "Œillet", "Ève", "Çelik", "Élodie"};
    for (int k = 0; k < noms.size(); ++k)
        données.table_adhérents[static_cast<std::size_t>(k + 1)].identifiant = noms[k];
    ajoute_membre(7, QStringLiteral("Œdipe"), QStringLiteral("Membre 7"));
    const QStringList attendu = {"Çelik", "élise", "Élodie", "Ève", "Œdipe", "Œillet", "Zoé"};
    f_impression& w = ouvre();
    EXPECT_EQ(identifiants(), attendu);
    // The list panel's grid and the printed list keep the list's order.
    QStringList grille;
    for (int r = 1; r < w.gg.Rows(); ++r)
        grille << w.gg.TextMatrix(r, 1).trimmed();
    EXPECT_EQ(grille, attendu);
    w.bt_imprimer_Click();
    const auto texte = texte_pdf(pdf);
    if (!texte)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF content is not checked";
    qsizetype avant = -1;
    for (const QString& nom : attendu) {
        const qsizetype où = texte->indexOf(nom);
        EXPECT_GT(où, avant) << nom.toStdString();
        avant = où;
    }
    // The labels panel prints in the same order.
    w.op_quoi_Click(1);
    EXPECT_EQ(identifiants(), attendu);
}

TEST_F(fenêtre_impression, les_lignes_de_la_grille_suivent_sa_police)
{
    données.table_adhérents[1].identifiant = QStringLiteral("Élodie");
    f_impression& w = ouvre();
    ASSERT_EQ(w.mode_impression, QStringLiteral("listes"));
    for (int i = 0; i < w.taille_police->count(); ++i) {
        w.taille_police->setCurrentIndex(i);
        w.taille_police_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(lignes_trop_basses(*w.vue_gg).isEmpty()) << w.taille_police->currentText().toStdString();
    }
    w.bt_gras_Click();
    w.choix_police_Click();
    EXPECT_TRUE(lignes_trop_basses(*w.vue_gg).isEmpty());
}

TEST_F(fenêtre_impression, une_étiquette_coupée_est_dite_une_fois_avant_l_impression)
{
    données.table_adhérents[2].nom_adresse = QStringLiteral("Association des Jardiniers du Quartier");
    données.table_adhérents[5].nom_adresse = QStringLiteral("Marie-Françoise Delaroche-Villeneuve");
    for (int k = 1; k <= 6; ++k)
        données.table_adhérents[static_cast<std::size_t>(k)].ville = QStringLiteral("Ville%1").arg(k);
    f_impression& w = ouvre();
    w.op_quoi_Click(1);
    w.taille_police->setCurrentIndex(w.taille_police->findText(QStringLiteral(" 20")));
    w.taille_police_Click();
    // Asked before anything is printed: Annuler prints nothing.
    w.bt_imprimer_Click();
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::ok_annuler | style_boîte::exclamation);
    EXPECT_FALSE(QFile::exists(pdf));
    boîtes.messages.clear();
    boîtes.réponses = {rép_ok};
    w.bt_imprimer_Click();
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(boîtes.messages.size(), 1u);
    const QString& message = boîtes.messages[0].texte;
    EXPECT_TRUE(message.contains(QStringLiteral("ne seront pas imprimées")));
    EXPECT_TRUE(message.contains(QStringLiteral("Association des Jardiniers du Quartier")));
    EXPECT_TRUE(message.contains(QStringLiteral("Marie-Françoise Delaroche-Villeneuve")));
    EXPECT_FALSE(message.contains(QStringLiteral("Membre 1")));
    // On paper, each word stands whole inside a label, and each member's
    // last line (its town, named after him here) inside his own: nothing
    // runs into the label below or past the side.
    const auto mots = mots_pdf(pdf);
    if (!mots)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF content is not checked";
    const feuille_étiquettes& f = w.feuille;
    const double l = largeur_étiquette(f) / 20, h = hauteur_étiquette(f) / 20;
    int villes = 0;
    for (const mot_pdf& m : *mots) {
        int rang = static_cast<int>(m.cadre.center().x() / l) +
                   f.nb_colonnes * static_cast<int>((m.cadre.center().y() - y_étiquette(f, 1) / 20) / h);
        if (m.texte.startsWith(QStringLiteral("Ville")))
            rang = m.texte.mid(5).toInt() - 1, ++villes;
        const QRectF étiquette(x_étiquette(f, rang % f.nb_colonnes + 1) / 20,
                               y_étiquette(f, rang / f.nb_colonnes + 1) / 20, l, h);
        EXPECT_TRUE(étiquette.adjusted(-0.5, -0.5, 0.5, 0.5).contains(m.cadre))
            << m.texte.toStdString() << " at " << m.cadre.x() << ", " << m.cadre.y();
    }
    EXPECT_EQ(villes, 4);  // the two cut labels lose their last line
}

TEST_F(fenêtre_impression, par_une_file_cups_le_texte_des_étiquettes_reste_dans_ce_qu_elle_imprime)
{
    EXIGE_CUPS_PRIVE();
    file_cups file(QStringLiteral("etiquettes"));
    ASSERT_TRUE(file.prête());
    vers_file(imprimante(), file.nom);
    for (int k = 7; k <= 21; ++k)
        ajoute_membre(k, QStringLiteral("M%1").arg(k), QStringLiteral("Membre %1").arg(k),
                      QStringLiteral("%1 rue des Lilas").arg(k), QStringLiteral("69001"), QStringLiteral("Lyon"), 2);
    données.table_adhérents[1].civilité = 2;
    f_impression& w = ouvre();
    w.op_quoi_Click(1);
    // The window's defaults, margin boxes unticked: cells from the very edge.
    ASSERT_FALSE(w.Chk_marg_gd->isChecked() || w.Chk_marg_hb->isChecked());
    w.bt_imprimer_Click();
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
    ASSERT_TRUE(file.attend_fin());
    EXPECT_EQ(file.titres(), QStringList{QStringLiteral("Trovane – étiquettes")});
    const std::vector<page_cups> pages = file.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].taille.toSize(), QSize(595, 842));
    const auto mots = file.mots();
    ASSERT_TRUE(mots);
    // Every word inside what the printer prints, and inside its own cell,
    // which stays where the sheet has it.
    const QRectF zone = zone_imprimable_jet(pages[0].taille);
    const feuille_étiquettes& f = w.feuille;
    const double l = largeur_étiquette(f) / 20, h = hauteur_étiquette(f) / 20;
    int mlle = 0;
    for (const mot_pdf& m : *mots) {
        EXPECT_TRUE(zone.contains(m.cadre)) << m.texte.toStdString() << " at " << m.cadre.x() << ", " << m.cadre.y();
        const int colonne = static_cast<int>(m.cadre.center().x() / l), ligne = static_cast<int>(m.cadre.center().y() / h);
        EXPECT_TRUE(QRectF(colonne * l, ligne * h, l, h).adjusted(-0.5, -0.5, 0.5, 0.5).contains(m.cadre))
            << m.texte.toStdString();
        if (m.texte == QStringLiteral("Mlle"))
            ++mlle;
    }
    EXPECT_EQ(mlle, 16);

    // Member cards: their titles, at the very top of the first row's cards,
    // come down inside too. A printer chosen meanwhile in another window does not reach them: it waits.
    w.sortie_Click(2);
    file_cups autre(QStringLiteral("etiquettes_autre"), QStringLiteral("A4"), modèle_file::marges_larges);
    fenêtre ailleurs;
    QPushButton réglage(&ailleurs);
    QObject::connect(&réglage, &QPushButton::clicked, [&] { vers_file(imprimante(), autre.nom); });
    QTimer::singleShot(0, &réglage, [&] { réglage.click(); });
    w.bt_imprimer_Click();
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
    ASSERT_TRUE(file.attend_fin());
    EXPECT_EQ(file.titres().value(1), QStringLiteral("Trovane – cartes d'adhérents"));
    const auto cartes = file.mots();
    ASSERT_TRUE(cartes);
    int titres = 0;
    for (const mot_pdf& m : *cartes) {
        EXPECT_TRUE(zone.contains(m.cadre)) << m.texte.toStdString() << " at " << m.cadre.x() << ", " << m.cadre.y();
        titres += m.page == 0 && m.texte == QStringLiteral("Carte");
    }
    EXPECT_EQ(titres, 8);
}

// The same through the print system: a sheet of labels on a queue that an
// earlier print left in landscape comes out portrait; landscape chosen in
// the window on a queue of Letter paper gives a landscape Letter sheet;
// each time every label inside what the printer prints.
TEST_F(fenêtre_impression, par_une_file_cups_les_étiquettes_suivent_son_papier_et_leur_orientation)
{
    EXIGE_CUPS_PRIVE();
    file_cups a4(QStringLiteral("etiq_a4"));
    file_cups lettre(QStringLiteral("etiq_lettre"), QStringLiteral("Letter"));
    ASSERT_TRUE(a4.prête() && lettre.prête());
    vers_file(imprimante(), a4.nom);
    for (int k = 7; k <= 21; ++k)
        ajoute_membre(k, QStringLiteral("M%1").arg(k), QStringLiteral("Membre %1").arg(k),
                      QStringLiteral("%1 rue des Lilas").arg(k), QStringLiteral("69001"), QStringLiteral("Lyon"));
    f_impression& w = ouvre();
    w.op_quoi_Click(1);
    const auto imprimé = [&](const file_cups& file, const QSizeF& feuille, bool paysage) {
        ASSERT_TRUE(file.attend_fin());
        const std::vector<page_cups> pages = file.pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].taille.toSize(), feuille.toSize());
        EXPECT_EQ(pages[0].paysage, paysage);
        const auto mots = file.mots();
        ASSERT_TRUE(mots);
        const QSizeF page = paysage ? feuille.transposed() : feuille;
        const QRectF zone = zone_imprimable_jet(page);
        int villes = 0;
        for (const mot_pdf& m : *mots) {
            const QRectF cadre = paysage ? en_paysage(m.cadre, feuille) : m.cadre;
            EXPECT_TRUE(zone.contains(cadre)) << m.texte.toStdString() << " at " << cadre.x() << ", " << cadre.y();
            villes += m.texte == QStringLiteral("Lyon");
        }
        EXPECT_EQ(villes, 21);
    };
    imprimante().setPageOrientation(QPageLayout::Landscape);
    w.bt_imprimer_Click();
    imprimé(a4, {595, 842}, false);

    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) {
        vers_file(p, lettre.nom);
        p.setPageOrientation(QPageLayout::Landscape);
    };
    w.bt_imprimantes_Click();
    w.bt_imprimer_Click();
    imprimé(lettre, {612, 792}, true);
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
    // Cards each way on each paper, as chosen: every word inside its card (two across, four down), the ink inside the zone.
    for (const auto& [file, paysage, carte] : {std::tuple{&a4, false, 2}, {&a4, true, 3}, {&lettre, true, 2}, {&lettre, false, 3}}) {
        boîtes.réglages_imprimante = {true};
        boîtes.choix_imprimante = [&](QPrinter& p) { vers_file(p, file->nom), p.setPageOrientation(QPageLayout::Orientation(paysage)); };
        w.sortie_Click(carte), w.bt_imprimantes_Click(), w.bt_imprimer_Click();
        const auto mots = file->attend_fin() ? file->mots() : std::nullopt;
        const auto encre = encre_page_pdf(file->pdf());
        ASSERT_TRUE(mots && encre && file->pages().at(0).paysage == paysage);
        const QSizeF feuille = file->pages().at(0).taille;
        const double l = (paysage ? feuille.height() : feuille.width()) / 2, h = (paysage ? feuille.width() : feuille.height()) / 4;
        for (const mot_pdf& m : *mots) {
            const QRectF c = paysage ? en_paysage(m.cadre, feuille) : m.cadre;
            EXPECT_TRUE(QRectF(std::floor(c.center().x() / l) * l, std::floor(c.center().y() / h) * h, l, h)
                            .adjusted(-0.5, -0.5, 0.5, 0.5).contains(c)) << carte << paysage << m.texte.toStdString();
        }
        EXPECT_TRUE(zone_imprimable_jet(feuille).adjusted(-1, -1, 1, 1).contains(*encre)) << carte << paysage;
    }
}

// The catalogue window left open in half-A4 keeps the printer in landscape;
// the printing window's set-up, accepted as it opens, starts from the
// window's portrait and offers its coming document's file: labels, then the
// list, inside the queue's 60-point sides, come out portrait, and the
// catalogue keeps its landscape.
TEST_F(fenêtre_impression, par_une_file_cups_le_réglage_de_la_fenêtre_part_de_sa_page)
{
    EXIGE_CUPS_PRIVE();
    file_cups côtés(QStringLiteral("etiq_cotes"), QStringLiteral("A4"), modèle_file::côtés_larges);
    ASSERT_TRUE(côtés.prête());
    vers_file(imprimante(), côtés.nom);
    enregistre_fenêtres_catalogue();
    fenêtre_programme* catalogue = charge_fenêtre(QStringLiteral("F_catalogue"));
    boîtes.réglages_imprimante = {true, true, true};
    boîtes.choix_imprimante = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };
    catalogue->feuille().findChild<QRadioButton*>(QStringLiteral("ob_format_1"))->click();
    boîtes.choix_imprimante = nullptr;
    f_impression& w = ouvre();
    const auto imprimé_debout = [&](int quoi, const QString& début) {
        w.op_quoi_Click(quoi);
        w.bt_imprimantes_Click();
        w.bt_imprimer_Click();
        ASSERT_TRUE(côtés.attend_fin());
        EXPECT_FALSE(côtés.pages().at(0).paysage);
        int trouvés = 0;
        const auto mots = côtés.mots();  // the loop below reads into it
        ASSERT_TRUE(mots.has_value());
        for (const mot_pdf& m : *mots)
            trouvés += m.texte.startsWith(début) && (quoi == 1 || côtés.zone({595, 842}).contains(m.cadre));
        EXPECT_EQ(trouvés, 6) << début.toStdString();
    };
    boîtes.réponses = {rép_ok};  // the top margin takes the first lines of the top row
    imprimé_debout(1, QStringLiteral("rue"));
    imprimé_debout(0, QStringLiteral("M0"));
    EXPECT_EQ(w.ctt_largeur->text(), largeur_page_mm(largeur_a4 - 2400 - 100));
    EXPECT_EQ(imprimante().pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList attendus = {"additif", "étiquettes", "Adhérents"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boîtes.fichiers_proposés.value(i).endsWith("/Trovane – " + attendus[i] + ".pdf")) << i;
    décharge_fenêtre(QStringLiteral("F_catalogue"));
}

// Each document saved as a PDF, then printed again on the queue chosen in
// the set-up that the print opens (the output is "a PDF without a file"
// after a saved one): laid out for that queue, not a word in its margins.
// The mailing, stopped after its second letter, says so, in the file as on
// the printer.
TEST_F(fenêtre_impression, par_une_file_cups_chaque_document_est_fait_pour_la_sortie_choisie)
{
    EXIGE_CUPS_PRIVE();
    file_cups file(QStringLiteral("docs"), QStringLiteral("A4"), modèle_file::marges_larges);
    ASSERT_TRUE(file.prête());
    for (int k = 7; k <= 70; ++k)
        ajoute_membre(k, QStringLiteral("M%1").arg(k), QStringLiteral("Membre %1").arg(k),
                      QStringLiteral("%1 rue des Lilas").arg(k), QStringLiteral("69001"), QStringLiteral("Lyon"));
    f_impression& w = ouvre();
    const auto étiquettes = [&](int quoi, int colonnes, int lignes) {
        w.op_quoi_Click(1);
        w.sortie_Click(quoi);
        if (quoi == 0) {
            w.nombre_colonnes->setCurrentIndex(colonnes - colonnes_min);
            w.Nombre_lignes->setCurrentIndex(lignes - lignes_min);
            w.nombre_colonnes_Click();
        }
    };
    // The mailing is stopped once its second letter is drawn.
    QObject::connect(w.liste, &QListWidget::currentRowChanged, &w,
                     [&](int i) { arrêt_demandé = i == 1 && w.type_sortie == sorties::publipostage; });
    const std::vector<std::pair<QString, std::function<void()>>> documents = {
        {"étiquettes 3x7", [&] { étiquettes(0, 3, 7); }}, {"étiquettes 4x10", [&] { étiquettes(0, 4, 10); }},
        {"cartes", [&] { étiquettes(2, 0, 0); }},         {"liste", [&] { w.op_quoi_Click(0); }},
        {"publipostage", [&] { étiquettes(1, 0, 0); }}};
    for (const auto& [nom, choisit] : documents) {
        choisit();
        imprimante().setOutputFileName({});  // the printer Qt gives when none is installed
        imprimante().setOutputFormat(QPrinter::PdfFormat);
        boîtes.messages.clear();
        boîtes.réglages_imprimante = {true, true};
        boîtes.choix_imprimante = [&](QPrinter& p) { vers_pdf(p, chemin(nom + ".pdf")); };
        boîtes.réponses = {rép_ok};
        w.bt_imprimer_Click();
        const auto dans_le_pdf = mots_pdf(chemin(nom + ".pdf"));
        ASSERT_TRUE(dans_le_pdf && !dans_le_pdf->empty()) << nom.toStdString();
        // Another window left the printer in landscape: the set-up shows the document's portrait.
        imprimante().setPageOrientation(QPageLayout::Landscape);
        boîtes.choix_imprimante = [&](QPrinter& p) {
            EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait) << nom.toStdString();
            vers_file(p, file.nom);
        };
        boîtes.réponses = {rép_ok};
        w.bt_imprimer_Click();
        ASSERT_TRUE(file.attend_fin());
        const auto mots = file.mots();
        ASSERT_TRUE(mots && !mots->empty()) << nom.toStdString();
        int dehors = 0;
        for (const mot_pdf& m : *mots)
            dehors += !file.zone({595, 842}).contains(m.cadre);
        EXPECT_EQ(dehors, 0) << nom.toStdString() << " : " << boîtes.textes().join(" | ").toStdString();
    }
    const QString interrompu = QStringLiteral("Le document, interrompu après 2 lettres sur 70, est ");
    EXPECT_TRUE(boîtes.textes().contains(interrompu + "enregistré dans le fichier PDF « " +
                                         QDir::toNativeSeparators(chemin("publipostage.pdf")) + " ».") &&
                boîtes.textes().contains(interrompu + "envoyé à l'imprimante « " + file.nom + " »."))
        << boîtes.textes().join(" | ").toStdString();
    // Landscape chosen there for the list is named, and no job goes.
    imprimante().setOutputFileName({});
    imprimante().setOutputFormat(QPrinter::PdfFormat);
    const auto travaux = file.titres().size();
    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) { vers_file(p, file.nom); p.setPageOrientation(QPageLayout::Landscape); };
    w.op_quoi_Click(0);
    w.bt_imprimer_Click();
    EXPECT_TRUE(file.attend_fin() && file.titres().size() == travaux);
    EXPECT_TRUE(boîtes.textes().last().startsWith("Ce document est mis en page en portrait par sa fenêtre") &&
                boîtes.textes().last().contains("par le bouton ⚙ de sa fenêtre"));
    // A list width typed for the PDF's sheet, beyond the queue's sides: said, no job.
    file_cups côtés(QStringLiteral("docs_cotes"), QStringLiteral("A4"), modèle_file::côtés_larges);
    w.op_quoi_Click(0);
    imprimante().setOutputFileName({});
    imprimante().setOutputFormat(QPrinter::PdfFormat);
    w.ctt_largeur->clear();
    tape(w.ctt_largeur, QStringLiteral("175"));
    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) { vers_file(p, côtés.nom); };
    w.bt_imprimer_Click();
    EXPECT_TRUE(côtés.attend_fin() && côtés.pdf().isEmpty());
    EXPECT_TRUE(boîtes.textes().last().startsWith("La largeur de 175 mm ne tient pas"));
    // The preset it then shows, on a PDF output, a Letter queue chosen: printed, nothing said.
    file_cups lettre(QStringLiteral("docs_lettre"), QStringLiteral("Letter"));
    imprimante().setOutputFormat(QPrinter::PdfFormat);
    boîtes.messages.clear();
    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) { vers_file(p, lettre.nom); };
    w.bt_imprimer_Click();
    EXPECT_TRUE(lettre.attend_fin() && lettre.titres().size() == 1 && boîtes.messages.empty());
}

// The mailing on A5: each address block comes inside the sheet, a long
// name whole.
TEST_F(fenêtre_impression, le_publipostage_sur_a5_reste_dans_la_feuille)
{
    données.table_adhérents[2].nom_adresse = QStringLiteral("Vandenbroucke-Delacroix-Martin");
    imprimante().setPageSize(QPageSize(QPageSize::A5));
    f_impression& w = ouvre();
    w.op_quoi_Click(1);
    w.sortie_Click(1);
    w.bt_imprimer_Click();
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
    const auto mots = mots_pdf(pdf);
    ASSERT_TRUE(mots);
    const auto nom = [](const mot_pdf& m) { return m.texte == "Vandenbroucke-Delacroix-Martin"; };
    EXPECT_EQ(std::count_if(mots->begin(), mots->end(), nom), 1);
    for (const mot_pdf& m : *mots)
        EXPECT_TRUE(QRectF(0, 0, 420, 595).contains(m.cadre)) << m.texte.toStdString() << " at " << m.cadre.x();
}

// A PDF file that cannot be written (a folder stands in its place) takes
// nothing; the set-up that follows offers the coming document's own file.
TEST_F(fenêtre_impression, après_un_fichier_refusé_le_réglage_suivant_propose_son_document)
{
    const QString refusé = chemin("pris/Trovane – étiquettes.pdf");
    ASSERT_TRUE(QDir().mkpath(refusé));
    f_impression& w = ouvre();
    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) { p.setOutputFileName(refusé); };
    w.bt_imprimantes_Click();
    w.bt_imprimer_Click();
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(boîtes.messages[0].style, style_boîte::critique);
    règle_imprimante(imprimante(), fichier_pdf_proposé(QStringLiteral("Trovane – catalogue")));
    EXPECT_EQ(boîtes.fichiers_proposés.value(1), chemin("pris/Trovane – catalogue.pdf"));
}

// The member list on a queue of Letter paper, then on the A4 laser chosen in
// the printer set-up: its paper comes with it (the window's "en mm:" too),
// and every page of 128 members stands inside what that printer prints, its
// wide top and bottom margins included, no member lost; the same on a
// printer that cannot print within an inch of the top and bottom.
TEST_F(fenêtre_impression, par_une_file_cups_la_liste_prend_le_papier_de_la_file_choisie)
{
    EXIGE_CUPS_PRIVE();
    file_cups lettre(QStringLiteral("liste_lettre"), QStringLiteral("Letter"));
    file_cups laser(QStringLiteral("liste_laser"), QStringLiteral("A4"), modèle_file::laser);
    file_cups marges(QStringLiteral("liste_marges"), QStringLiteral("A4"), modèle_file::marges_larges);
    ASSERT_TRUE(lettre.prête() && laser.prête() && marges.prête());
    vers_file(imprimante(), lettre.nom);
    for (int k = 7; k <= 128; ++k)
        ajoute_membre(k, QStringLiteral("M%1").arg(k), QStringLiteral("Membre %1").arg(k));
    f_impression& w = ouvre();
    w.Chk_horizontales->setChecked(true);
    const auto imprimée = [&](const file_cups& file, const QSize& feuille) {
        w.bt_imprimer_Click();
        ASSERT_TRUE(file.attend_fin());
        const std::vector<page_cups> pages = file.pages();
        ASSERT_GE(pages.size(), 3u);
        for (const page_cups& p : pages)
            EXPECT_EQ(p.taille.toSize(), feuille);
        const auto mots = file.mots();
        ASSERT_TRUE(mots);
        QStringList membres;
        for (const mot_pdf& m : *mots) {
            EXPECT_TRUE(file.zone(pages[0].taille).contains(m.cadre))
                << m.texte.toStdString() << " page " << m.page << " at " << m.cadre.x() << ", " << m.cadre.y();
            if (m.texte.startsWith('M') && m.texte.mid(1).toInt() > 0)
                membres << m.texte;
        }
        EXPECT_EQ(membres.size(), 128) << membres.join(' ').toStdString();
    };
    EXPECT_EQ(w.ctt_largeur->text(), largeur_page_mm(largeur_grille_imprimable(612 * 20)));
    imprimée(lettre, {612, 792});

    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [&](QPrinter& p) {
        choisit_dans_le_dialogue(laser.nom);
        dialogues_qt().réglage_imprimante(p, {});
    };
    w.bt_imprimantes_Click();
    EXPECT_EQ(w.ctt_largeur->text(), largeur_page_mm(largeur_grille_imprimable(largeur_a4)));
    imprimée(laser, {595, 842});

    vers_file(imprimante(), marges.nom);
    imprimée(marges, {595, 842});
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
}

// Labels are laid out on the paper the printer has when they print: a sheet
// of labels prints portrait on a printer that an earlier print left in
// landscape; landscape and Letter chosen in the window, then A4 chosen
// elsewhere, each give their sheet; every label stands in its cell on it.
TEST_F(fenêtre_impression, les_étiquettes_suivent_le_papier_de_l_imprimante)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF is not checked";
    for (int k = 7; k <= 21; ++k)
        ajoute_membre(k, QStringLiteral("M%1").arg(k), QStringLiteral("Membre %1").arg(k),
                      QStringLiteral("%1 rue des Lilas").arg(k), QStringLiteral("69001"), QStringLiteral("Lyon"));
    f_impression& w = ouvre();
    w.op_quoi_Click(1);
    const auto sur_leurs_étiquettes = [&](const QSizeF& papier) {
        const auto pages = tailles_pages_pdf(pdf);
        ASSERT_EQ(pages->size(), 1u);
        EXPECT_NEAR((*pages)[0].width(), papier.width(), 1);
        EXPECT_NEAR((*pages)[0].height(), papier.height(), 1);
        const feuille_étiquettes& f = w.feuille;
        EXPECT_NEAR(f.largeur_page / 20, papier.width(), 1);
        EXPECT_NEAR(f.hauteur_page / 20, papier.height(), 1);
        const double l = largeur_étiquette(f) / 20, h = hauteur_étiquette(f) / 20;
        int villes = 0;
        const auto mots = mots_pdf(pdf);
        for (const mot_pdf& m : *mots) {
            const int c = static_cast<int>(m.cadre.center().x() / l);
            const int r = static_cast<int>((m.cadre.center().y() - y_étiquette(f, 1) / 20) / h);
            const QRectF étiquette(x_étiquette(f, c + 1) / 20, y_étiquette(f, r + 1) / 20, l, h);
            EXPECT_TRUE(c < f.nb_colonnes && r < f.nb_lignes && étiquette.bottom() <= papier.height() + 0.5 &&
                        étiquette.adjusted(-0.5, -0.5, 0.5, 0.5).contains(m.cadre))
                << m.texte.toStdString() << " at " << m.cadre.x() << ", " << m.cadre.y();
            villes += m.texte == QStringLiteral("Lyon");
        }
        EXPECT_EQ(villes, 21);
    };
    imprimante().setPageOrientation(QPageLayout::Landscape);
    w.bt_imprimer_Click();
    sur_leurs_étiquettes({595.3, 841.9});

    boîtes.réglages_imprimante = {true};
    boîtes.choix_imprimante = [](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setPageOrientation(QPageLayout::Landscape);
    };
    w.bt_imprimantes_Click();
    w.bt_imprimer_Click();
    sur_leurs_étiquettes({792, 612});

    imprimante().setPageSize(QPageSize(QPageSize::A4));
    w.bt_imprimer_Click();
    sur_leurs_étiquettes({841.9, 595.3});
    EXPECT_TRUE(boîtes.messages.empty()) << boîtes.textes().join(" | ").toStdString();
}

TEST_F(fenêtre_impression, fermer_pendant_l_impression_l_arrête_d_abord)
{
    f_impression& w = ouvre();
    w.op_quoi[1]->click();
    QTimer::singleShot(0, &w, [&w] { w.close(); });
    w.bt_imprimer->click();
    EXPECT_FALSE(QFile::exists(pdf));  // stopped after the first label, nothing sent
    ASSERT_TRUE(f);
    EXPECT_TRUE(w.fermée());  // then closed, as asked
    EXPECT_TRUE(boîtes.textes().join(' ').contains("interrompu après 1 étiquette")) << boîtes.textes().join(" | ").toStdString();
}

TEST_F(fenêtre_impression, la_grille_suit_la_liste)
{
    f_impression& w = ouvre();
    w.liste->item(0)->setSelected(true);
    w.liste->item(2)->setSelected(true);
    w.ext_Click(1);  // drop the selected ones
    EXPECT_EQ(w.gg.Rows(), 5);
    EXPECT_EQ(w.gg.TextMatrix(1, 1), QStringLiteral("M02"));

    // A saved selection refills the list, and the grid with it.
    branchement_charge_etat = [](const QString& chemin, QWidget* liste) {
        auto* l = qobject_cast<QListWidget*>(liste);
        if (!l || !chemin.endsWith(QStringLiteral("Bureau.eta")))
            return false;
        l->clear();
        auto* e = new QListWidgetItem(QStringLiteral("M06"), l);
        e->setData(Qt::UserRole, 6);
        return true;
    };
    QDir().mkpath(chemin(QStringLiteral("etats")));
    écrit(QStringLiteral("etats/Bureau.eta"), "x");
    w.extraire_Click();
    ASSERT_TRUE(w.ext.contains(4));
    EXPECT_EQ(w.ext[4]->text(), QStringLiteral("Bureau"));
    w.ext_Click(4);
    EXPECT_EQ(w.gg.Rows(), 2);
    EXPECT_EQ(w.gg.TextMatrix(1, 0), QStringLiteral("6"));
    // Saved as text with every column shown, the member's number first.
    boîtes.fichiers = {chemin(QStringLiteral("liste.txt"))};
    w.gr_Click(3);
    QFile enregistrée(chemin(QStringLiteral("liste.txt")));
    ASSERT_TRUE(enregistrée.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = enregistrée.readAll().split('\n');
    ASSERT_GE(lignes.size(), 2);
    EXPECT_EQ(lignes[0].count('\t') + 1, w.gg.Cols());
    EXPECT_TRUE(lignes[1].startsWith("6\t"));
    // Rebuilt at each opening: a deleted file's item goes.
    QFile::remove(chemin(QStringLiteral("etats/Bureau.eta")));
    w.extraire_Click();
    EXPECT_FALSE(w.ext.contains(4));

    // In lists mode, printing the selection prints a grid of the selection.
    w.bt_initialiser->click();
    EXPECT_EQ(w.gg.Rows(), 7);
    w.liste->clearSelection();
    w.liste->item(2)->setSelected(true);
    w.bt_imprimer_un_Click();
    EXPECT_EQ(w.gg.Rows(), 2);
    const auto texte = texte_pdf(pdf);
    if (!texte)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF content is not checked";
    EXPECT_TRUE(texte->contains(QStringLiteral("Le samedi 14 mars 2026")));
    EXPECT_TRUE(texte->contains(QStringLiteral("M03")));
    EXPECT_FALSE(texte->contains(QStringLiteral("M04")));
}

TEST_F(fenêtre_impression, la_largeur_en_millimètres)
{
    f_impression& w = ouvre();
    w.ctt_largeur->clear();
    tape(w.ctt_largeur, QStringLiteral("4a9,"));
    EXPECT_EQ(w.ctt_largeur->text(), QStringLiteral("49,"));  // letters never appear
    quitte(w.ctt_largeur);
    ASSERT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(boîtes.messages[0].texte, QStringLiteral("Dimension incorrecte"));
    EXPECT_EQ(w.ctt_largeur->text(), largeur_page_mm(largeur_grille_imprimable(largeur_a4)));

    w.Op_largeur[0]->setChecked(true);
    w.ctt_largeur->setText(QStringLiteral("50"));
    quitte(w.ctt_largeur);
    EXPECT_EQ(boîtes.messages.size(), 1u);
    EXPECT_EQ(w.ctt_largeur->text(), QStringLiteral("50"));
    w.ctt_largeur->setText(QStringLiteral("500"));
    quitte(w.ctt_largeur);
    EXPECT_EQ(boîtes.messages.size(), 2u);
    // The grid's own width, narrower than the smallest accepted: brought up
    // to it, so that the preset can be printed.
    ASSERT_LT(largeur_grille_mm(w.gg), 50);
    EXPECT_EQ(w.ctt_largeur->text(), QStringLiteral("50"));
    w.bt_imprimer_Click();
    EXPECT_EQ(boîtes.messages.size(), 2u);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(fenêtre_impression, une_largeur_refusée_n_imprime_rien)
{
    f_impression& w = ouvre();
    const QString préréglage = largeur_page_mm(largeur_grille_imprimable(largeur_a4));
    for (const char* largeur : {"abc", "49", "211"}) {
        // Typed without leaving the box, then printed.
        w.ctt_largeur->setText(QString::fromUtf8(largeur));
        w.bt_imprimer_Click();
        EXPECT_FALSE(QFile::exists(pdf)) << largeur;
        ASSERT_FALSE(boîtes.messages.empty()) << largeur;
        EXPECT_EQ(boîtes.messages.back().texte, QStringLiteral("Dimension incorrecte"));
        EXPECT_EQ(w.ctt_largeur->text(), préréglage) << largeur;
    }
    EXPECT_EQ(boîtes.messages.size(), 3u);
    // The preset now in the box prints.
    w.bt_imprimer_Click();
    EXPECT_EQ(boîtes.messages.size(), 3u);
    ASSERT_TRUE(QFile::exists(pdf));
    const auto texte = texte_pdf(pdf);
    if (!texte)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF content is not checked";
    EXPECT_TRUE(texte->contains(QStringLiteral("M03")));
}

TEST_F(fenêtre_impression, captures_des_deux_panneaux)
{
    f_impression& w = ouvre();
    w.cb_nbr_cols->setCurrentIndex(4);
    w.cb_nbr_cols_Click();
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(sortie(QStringLiteral("f_impression_listes.png"))));

    w.op_quoi[1]->click();
    w.sortie[2]->click();
    w.liste->setCurrentRow(3);  // member 4, with a photo
    w.Visuel_MouseDown(w.Visuel->width() * 0.7, w.Visuel->height() * 0.3);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.adhérent_modèle, 4);
    EXPECT_TRUE(w.op_quoi[1]->isChecked() && w.sortie[2]->isChecked());
    EXPECT_TRUE(w.grab().save(sortie(QStringLiteral("f_impression_cartes.png"))));
    EXPECT_TRUE(w.modèle_dessiné().save(sortie(QStringLiteral("f_impression_modèle_carte.png"))));

    // The cards from the second one on, printed.
    w.bt_imprimer->click();
    ASSERT_TRUE(QFile::exists(pdf));
    QFile::remove(sortie(QStringLiteral("f_impression_cartes.pdf")));
    QFile::copy(pdf, sortie(QStringLiteral("f_impression_cartes.pdf")));

    w.sortie[1]->click();
    EXPECT_TRUE(w.modèle_dessiné().save(sortie(QStringLiteral("f_impression_modèle_publipostage.png"))));

    // Labels with both margins, from the fifth label.
    w.sortie[0]->click();
    w.nombre_colonnes->setCurrentIndex(1);
    w.nombre_colonnes_Click();
    w.Nombre_lignes->setCurrentIndex(3);
    w.Nombre_lignes_Click();
    w.Chk_marg_gd->click();
    w.Chk_marg_hb->click();
    w.Visuel_MouseDown(w.Visuel->width() * 0.5, w.Visuel->height() * 0.2);
    w.liste->setCurrentRow(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(sortie(QStringLiteral("f_impression_étiquettes.png"))));
    EXPECT_TRUE(w.modèle_dessiné().save(sortie(QStringLiteral("f_impression_modèle_étiquette.png"))));
    w.bt_imprimer->click();
    QFile::remove(sortie(QStringLiteral("f_impression_étiquettes.pdf")));
    QFile::copy(pdf, sortie(QStringLiteral("f_impression_étiquettes.pdf")));
}
