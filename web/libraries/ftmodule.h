/* The FreeType modules of the web build: TrueType fonts drawn by the smooth renderer. */
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
