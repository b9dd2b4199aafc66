unit ToolUnit;
