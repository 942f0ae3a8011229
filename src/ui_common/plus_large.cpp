// The widest of many texts, measured for the price of a few: no widget, the
// catalogue's columns use it as the long lists do.
#include "ui_common/listes_longues.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

double largeur_la_plus_grande(int n, const std::function<QString(int)>& texte,
                              const std::function<qreal(QChar)>& avance, const std::function<double(int)>& exacte,
                              bool chasse_fixe)
{
    // Each character's advance asked once; those of Latin-1, nearly all of
    // a French list, kept in a table rather than a hash.
    QHash<QChar, qreal> avances;
    std::array<qreal, 256> avances_latin1{};
    std::bitset<256> latin1_connus;
    qreal avance_max = 0;
    auto avance_de = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < 256) {
            if (!latin1_connus[u]) {
                latin1_connus.set(u);
                avances_latin1[u] = avance(c);
                avance_max = std::max(avance_max, avances_latin1[u]);
            }
            return avances_latin1[u];
        }
        auto it = avances.find(c);
        if (it == avances.end()) {
            it = avances.insert(c, avance(c));
            avance_max = std::max(avance_max, it.value());
        }
        return it.value();
    };
    std::vector<std::pair<qreal, int>> estimées;
    estimées.reserve(static_cast<std::size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
        qreal l = 0;
        for (const QChar c : texte(i))
            l += avance_de(c);
        estimées.emplace_back(l, i);
    }
    std::sort(estimées.begin(), estimées.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Kerning narrows a text more often than it widens it, and rounding adds
    // little: past a margin of a few hundredths and one character, no text
    // can be wider than the widest one measured. What a measure adds around
    // its text (a list's margins) is learnt from the measures themselves.
    double large = 0;
    bool mesuré = false;
    qreal écart = 0;
    QSet<QString> mesurés;  // one text measured once, however many carry it
    for (const auto& [estimée, i] : estimées) {
        if (mesuré && (chasse_fixe || estimée * 1.03 + avance_max + écart < large))
            break;
        const QString t = texte(i);
        if (mesurés.contains(t))
            continue;
        mesurés.insert(t);
        const double w = exacte(i);
        écart = std::max(écart, w - estimée);
        large = mesuré ? std::max(large, w) : w;
        mesuré = true;
    }
    return large;
}
