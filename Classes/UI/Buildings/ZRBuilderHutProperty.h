#pragma once

#include "UI/Buildings/ZRBaseProperty.h"

class ZRBuilderHut;

// The builder hut's statistics: its hit points, with a full bar.
class ZRBuilderHutProperty : public ZRBaseProperty {
public:
    static ZRBuilderHutProperty* create();

    virtual bool initWithBuilderHut(ZRBuilderHut* hut);

private:
    ZRBuilderHutProperty() = default;
};
