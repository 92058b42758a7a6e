# PyQt's uic widget plugin for the bars: with it, uic.loadUi and pyuic6 make
# a form's bars from the Python module `kestroprogress` and apply the
# properties the form sets on them as C++ uic does.
#
# uic runs this file with exec(), its top-level names in a dictionary of
# their own that functions defined here do not see; hence everything is done
# inside _plugin(), whose closures hold what moduleInformation() needs. An
# ImportError (the module not installed for this interpreter) makes uic go on
# without the plugin; any other error raised here would stop every form from
# loading, so what leans on uic's internals first checks that they are there.

pluginType = MODULE  # noqa: F821 (given by uic)


def _plugin():
    import enum

    try:
        import kestroprogress
    except Exception as error:
        # A module that does not load leaves the forms without the bars,
        # not every other form too.
        raise ImportError(f"kestroprogress: {error}") from error
    from PyQt6.QtWidgets import QWidget
    from PyQt6.uic import properties
    from PyQt6.uic.enum_map import EnumMap

    classes = {
        name: cls
        for name, cls in vars(kestroprogress).items()
        if isinstance(cls, type) and issubclass(cls, QWidget)
    }

    # Designer writes an enumeration's value scoped by the class alone, as C++
    # names it (KestroProgressWidget::psStretch); in Python the value belongs
    # to its enumeration (KestroProgressWidget.FillStyle.psStretch). uic looks
    # such names up in its own table first.
    for name, cls in classes.items():
        for base in cls.__mro__:
            if base not in classes.values():
                break
            for enum_name, values in vars(base).items():
                if isinstance(values, type) and issubclass(values, enum.Enum):
                    for value in values:
                        EnumMap.setdefault(
                            f"{name}::{value.name}", f"{name}::{enum_name}::{value.name}"
                        )

    # uic takes `margin` for a layout's, which it sets by other means, and so
    # drops it on every object; a bar's margin is a property of its own. The
    # bar is told by its class's name: the loader has the bar itself, pyuic6
    # a stand-in named after its class.
    dropped = getattr(properties.Properties, "margin", None)
    if dropped is not None and not getattr(dropped, "keepsBarMargin", False):

        def margin(self, widget, prop):
            if any(base.__name__ in classes for base in type(widget).__mro__):
                widget.setMargin(self.convert(prop))
            else:
                dropped(self, widget, prop)

        margin.keepsBarMargin = True
        properties.Properties.margin = margin

    names = tuple(sorted(classes))

    def moduleInformation():
        return "kestroprogress", names

    return moduleInformation


moduleInformation = _plugin()
