/*
 * Routes every message box and input box through a replaceable service; until one is installed, a
 * headless service answers. That service logs each message to stderr and gives the answer that
 * changes nothing. It cancels every input and file dialog and declines printer set-up. MsgBox and
 * InputBox put the application title in for an empty one.
 */
#include "data/dialogues.h"

#include <cstdio>

namespace {

class dialogues_sans_écran : public service_dialogues {
public:
    int message(const QString& texte, int style, const QString&) override
    {
        std::fprintf(stderr, "Trovane: %s\n", texte.toUtf8().constData());
        // The headless service picks the same answer a volunteer pressing the harmless button
        // would give.
        return réponse_sûre(style);
    }
    std::optional<QString> saisie(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString fichier_à_ouvrir(const QString&, const QString&, const QString&) override { return {}; }
    QString fichier_à_enregistrer(const QString&, const QString&, const QString&) override { return {}; }
    bool réglage_imprimante(QPrinter&, const QString&) override { return false; }
};

dialogues_sans_écran sans_écran;
service_dialogues* installé = nullptr;

}  // namespace

int réponse_sûre(int style)
{
    // Only the low three bits choose the buttons. For example, 36 (question + oui_non) gives 36 &
    // 7 = 4, so rép_non. Bits 6 and 7 fall to rép_ok.
    switch (style & 7) {
    case style_boîte::ok_annuler:
    case style_boîte::réessayer_annuler:
    case style_boîte::oui_non_annuler: return rép_annuler;
    case style_boîte::abandon_réessayer_ignorer: return rép_abandonner;
    case style_boîte::oui_non: return rép_non;
    default: return rép_ok;
    }
}

// Resolved on each call, so installe_dialogues(nullptr) brings back the headless service at once.
service_dialogues& dialogues() { return installé ? *installé : sans_écran; }
void installe_dialogues(service_dialogues* service) { installé = service; }

int MsgBox(const QString& texte, int style, const QString& titre)
{
    return dialogues().message(texte, style, titre.isEmpty() ? titre_application : titre);
}

QString InputBox(const QString& invite, const QString& titre, const QString& défaut)
{
    // A cancelled input (nullopt) becomes an empty string.
    return dialogues().saisie(invite, titre.isEmpty() ? titre_application : titre, défaut).value_or(QString());
}
