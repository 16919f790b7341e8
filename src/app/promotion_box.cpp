// promotion_box.cpp: the promoted app's name on the promotion box, in the language of the look shown.
#include "app/promotion_box.h"

#ifndef NABIH_PROMOTED_APP_NAME_AR
#define NABIH_PROMOTED_APP_NAME_AR "حروف نبيه"
#endif
#ifndef NABIH_PROMOTED_APP_NAME_EN
#define NABIH_PROMOTED_APP_NAME_EN "Nabih Letters"
#endif

namespace app {

namespace {
constexpr char kArabicName[] = "appNameAr";
constexpr char kEnglishName[] = "appNameEn";
} // namespace

PromotionBox::PromotionBox(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language)
    : SelfLocalisingPicture(std::move(def), std::move(name), std::move(language)) {
    if (auto text = part<engine::TextField>(kArabicName)) text->setText(NABIH_PROMOTED_APP_NAME_AR);
    if (auto text = part<engine::TextField>(kEnglishName)) text->setText(NABIH_PROMOTED_APP_NAME_EN);
    // The base chose the look before this kind's step could run.
    relocalise();
}

void PromotionBox::lookEntered(int number) {
    SelfLocalisingPicture::lookEntered(number);
    if (auto part = this->part(kArabicName)) part->setVisible(look() == 1);
    if (auto part = this->part(kEnglishName)) part->setVisible(look() == 2);
}

} // namespace app
