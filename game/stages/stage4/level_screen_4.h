#pragma once

#include "stages/frame/stage.h"

// Stage 4: the mixture is spread over the base, cheese is grated over it, and the chosen pizza's
// toppings are tapped onto it. The grating counter is the opacity of the hidden `graterProbe`.
class Level_Screen_4 : public Stage<Level_Screen_4, SceneId::Level_Screen_4> {
public:
    static constexpr bool sendsLoadingChartboost = true;

    void method_1_pause();
    void method_1_resume(float dt);
    void tool_1_touch_end();
    void tool_2_touch_end();
    void Cheese_Method();
    void Decorate_Method(float dt);
    void Pizza_Compare();

    int cheeseSide = 0;
    int toppingPlaced1 = 0;
    int toppingPlaced2 = 0;
    int toppingPlaced3 = 0;
    int toppingPlaced4 = 0;
    int toppingPlaced5 = 0;

    engine::Sprite* pizzaBase = nullptr;
    engine::Sprite* mixLayer = nullptr;
    engine::Sprite* cheeseLayer = nullptr;
    engine::Sprite* toppingSlot1 = nullptr;
    engine::Sprite* toppingSlot2 = nullptr;
    engine::Sprite* toppingSlot3 = nullptr;
    engine::Sprite* toppingSlot4 = nullptr;
    engine::Sprite* toppingSlot5 = nullptr;
    engine::Sprite* mixDesk = nullptr;
    engine::Sprite* mixTool = nullptr;
    engine::Sprite* mixProbe = nullptr;
    engine::Sprite* pizzaCentreProbe = nullptr;
    engine::Sprite* cheeseDesk = nullptr;
    engine::Sprite* cheeseTool = nullptr;
    engine::Sprite* graterSprite = nullptr;
    engine::Sprite* graterProbe = nullptr;
    engine::ParticleEmitter* cheeseParticles = nullptr;
    engine::Sprite* oliveDesk = nullptr;
    engine::Sprite* cornDesk = nullptr;
    engine::Sprite* greenPepperDesk = nullptr;
    engine::Sprite* mushroomDesk = nullptr;
    engine::Sprite* onionDesk = nullptr;
    engine::Sprite* paneerDesk = nullptr;
    engine::Sprite* redPepperDesk = nullptr;
    engine::Sprite* tomatoDesk = nullptr;

    // One topping of a pizza's recipe.
    struct Topping {
        int pizza;
        engine::Sprite* Level_Screen_4::*desk;
        engine::Vec2 place;  // where its desk item stands in step 3
        engine::Sprite* Level_Screen_4::*slot;
        int Level_Screen_4::*placed;
        const char* picture;
    };
    static const Topping kRecipes[16];

protected:
    void buildStage() override;
    Steps steps() const override;

private:
    void pickUp();
    void tapToppings();
    void placeTopping(const Topping& topping);
    void dragMixture();
    void rubCheese();
    void countGratingMove();
    void moveGraterTo(engine::Vec2 place);
};
