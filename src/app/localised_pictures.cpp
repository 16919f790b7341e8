// localised_pictures.cpp: self-localising pictures, localising containers and pictures with localised words.
#include "app/localised_pictures.h"

namespace app {

// Turns the language flag into a look number and lets pictures apply it to themselves or to an
// inner picture. Each derived constructor calls relocalise(), which runs that kind's lookEntered()
// on the current look; calling it again after a language switch reads the flag anew. A result of 0
// means no language is known, and each kind then keeps what it shows.
int languageLook(const std::string& flag) {
    if (flag == "Ar") return 1;
    if (flag == "En") return 2;
    return 0;
}

LanguagePicture::LanguagePicture(std::shared_ptr<const engine::PictureDef> def, std::string name,
                                 LanguageSource language)
    : Picture(std::move(def), std::move(name)), m_language(std::move(language)) {}

int LanguagePicture::languageLook() const {
    // An empty source counts as an unreadable flag; calling an empty std::function would throw.
    return m_language ? app::languageLook(m_language()) : 0;
}

// The derived kinds pick their first look themselves: a base constructor cannot reach their steps.
SelfLocalisingPicture::SelfLocalisingPicture(std::shared_ptr<const engine::PictureDef> def, std::string name,
                                             LanguageSource language)
    : LanguagePicture(std::move(def), std::move(name), std::move(language)) {
    relocalise();
}

void SelfLocalisingPicture::lookEntered(int number) {
    if (number != 1 && number != 2) return;
    const int wanted = languageLook();
    // Asking only for a different look keeps the step from requesting the look it is already on.
    // The count check leaves a picture with one look unchanged in English.
    if (wanted != 0 && wanted != number && wanted <= lookCount()) showLook(wanted);
}

LocalisingContainer::LocalisingContainer(std::shared_ptr<const engine::PictureDef> def, std::string name,
                                         LanguageSource language)
    : LanguagePicture(std::move(def), std::move(name), std::move(language)) {
    relocalise();
}

void LocalisingContainer::lookEntered(int number) {
    stop();
    if (number != 2 && number != 3) return;
    const int wanted = languageLook();
    auto inner = part<engine::Picture>("BUT_G1");
    if (inner && wanted != 0) inner->showLook(wanted);
}

LocalisedWordsPicture::LocalisedWordsPicture(std::shared_ptr<const engine::PictureDef> def, std::string name,
                                             LanguageSource language)
    : LanguagePicture(std::move(def), std::move(name), std::move(language)) {
    relocalise();
}

void LocalisedWordsPicture::lookEntered(int number) {
    auto words = part<engine::Picture>("WORDS");
    if (!words) return;
    int wanted = languageLook();
    // Odd looks hold Arabic words and even ones English, so the current look tells which language
    // to keep.
    if (wanted == 0) wanted = words->look() % 2 == 1 ? 1 : 2;
    // For look 3 this gives 5 in Arabic and 6 in English; with no flag and the words at look 4, it
    // gives 6.
    words->showLook(2 * (number - 1) + wanted);
}

} // namespace app
