// promotion_box.h: the home page's promotion box, which names the app it promotes in the page's language.
#pragma once

#include "app/localised_pictures.h"

namespace app {

/// A self-localising box whose text parts `appNameAr` and `appNameEn` carry the promoted app's name as the build
/// sets it; only the part of the language shown is visible.
class PromotionBox : public SelfLocalisingPicture {
public:
    PromotionBox(std::shared_ptr<const engine::PictureDef> def, std::string name, LanguageSource language);

protected:
    void lookEntered(int number) override;
};

} // namespace app
