// localised_pictures.h: the picture kinds that pick their language look by themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/picture.h"

namespace app {

/// Reads the language flag: "Ar", "En", or anything else when it cannot be read.
using LanguageSource = std::function<std::string()>;

/// A picture that picks its own looks by the language wherever it is placed.
class LanguagePicture : public engine::Picture {
public:
    /// Picks the look again (the language has changed while it was shown).
    void relocalise() { lookEntered(look()); }

protected:
    LanguagePicture(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);
    /// 1 for Arabic, 2 for English, 0 when the flag cannot be read.
    [[nodiscard]] int languageLook() const;

private:
    LanguageSource m_language;
};

/// Two looks; whenever it shows look 1 or 2 it moves to look 1 for Arabic and look 2 for English.
/// When the flag cannot be read it keeps its look.
class SelfLocalisingPicture : public LanguagePicture {
public:
    SelfLocalisingPicture(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);

protected:
    void lookEntered(int number) override;
};

/// Three looks, each of which holds (played, it stops where it lands); on looks 2 and 3 it also sets its inner
/// picture `BUT_G1` by the same rule.
class LocalisingContainer : public LanguagePicture {
public:
    LocalisingContainer(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);

protected:
    void lookEntered(int number) override;
};

/// Looks that each say one thing, in either language: with its look n it shows its inner picture `WORDS` at look
/// 2n - 1 in Arabic and 2n in English. When the flag cannot be read the words keep their language.
class LocalisedWordsPicture : public LanguagePicture {
public:
    LocalisedWordsPicture(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);

protected:
    void lookEntered(int number) override;
};

/// 1 for "Ar", 2 for "En", 0 for anything else.
int languageLook(const std::string& flag);

} // namespace app
