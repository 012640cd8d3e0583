"""The drawings, one module per scene; importing them fills registry.DRAWERS."""
from . import (backdrop, backgrounds, common, menus, pizza, stage1, stage2, stage3,  # noqa
               stage4, stage5, waiting)
