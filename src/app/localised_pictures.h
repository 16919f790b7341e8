// localised_pictures.h: the two picture kinds that pick their language look by themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/picture.h"

namespace app {

/// Reads the language flag: "Ar", "En", or anything else when it cannot be read.
using LanguageSource = std::function<std::string()>;

/// Two looks; whenever it shows look 1 or 2 it moves to look 1 for Arabic and look 2 for English.
/// When the flag cannot be read it keeps its look.
class SelfLocalisingPicture : public engine::Picture {
public:
    SelfLocalisingPicture(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);
    /// Picks the look again (the language has changed while it was shown).
    void relocalise();

protected:
    void lookEntered(int number) override;

private:
    LanguageSource m_language;
};

/// Three looks: on look 1 it only holds; on looks 2 and 3 it sets its inner picture `BUT_G1` by the same rule.
class LocalisingContainer : public engine::Picture {
public:
    LocalisingContainer(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);
    void relocalise();

protected:
    void lookEntered(int number) override;

private:
    LanguageSource m_language;
};

/// 1 for "Ar", 2 for "En", 0 for anything else.
int languageLook(const std::string& flag);

} // namespace app
