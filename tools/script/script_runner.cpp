void vodogled_script_placeholder();
